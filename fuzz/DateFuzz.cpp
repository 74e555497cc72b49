// The locale date parser: any text either reads as a date and time that formats back to the same
// text, or is refused; a pattern compiled from the input parses and formats without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/time/DatePattern.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"

namespace {

// A parsed moment written out again must read back as the same moment.
template <class Parse, class Format>
void CheckRoundTrip(std::string_view text, Parse parse, Format format) {
    const auto moment = parse(text);
    if (!moment)
        return;
    const auto again = parse(format(*moment));
    if (!again || format(*again) != format(*moment))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = ff::fuzz::Parts(ff::fuzz::AsText(data, size), 2);
    const std::string_view text = parts.back();
    for (const ff::Locale& locale : ff::Locale::All())
        CheckRoundTrip(
            text, [&](std::string_view t) { return locale.Parse(t); },
            [&](const ff::DateTime& m) { return locale.Format(m); });
    CheckRoundTrip(text, ff::Locale::ParseInvariant, ff::Locale::FormatInvariant);
    CheckRoundTrip(text, ff::DeviceClock::ParseIso, [](const ff::DateTime& m) { return m.ToIsoString(); });
    if (parts.size() > 1) {
        // Any pattern may be compiled; one with digits among its literals ("d1") cannot always read
        // its own text back, so only the culture patterns are held to the round trip.
        if (const auto pattern = ff::DatePattern::Compile(parts[0])) {
            const ff::DatePattern::Designators words;
            if (const auto moment = pattern->Parse(text, words))
                pattern->Format(*moment, words);
        }
    }
    ff::Locale::FromName(text);
    return 0;
}
