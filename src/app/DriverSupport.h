/*
 * Checks a command's arguments and throws what is wrong with them as a Driver::Failure, which
 * Driver::Execute turns into an error answer.
 */
#pragma once
// Small helpers the driver's command files share.
#include <charconv>
#include <string>
#include <string_view>

#include "app/Driver.h"

namespace ff::driver {

// Being noreturn, it lets callers use a pointer or value right after the check that calls it.
[[noreturn]] inline void Fail(std::string message) {
    throw Driver::Failure{std::move(message)};
}

// The count includes the command's own name, so `scene NAME` needs 2.
inline void Need(const Tokens& args, size_t count, std::string_view usage) {
    if (args.size() < count)
        Fail("usage: " + std::string(usage));
}

inline long ParseCount(const std::string& text, std::string_view what) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        Fail(std::string(what) + " must be a whole number of at least 0, not \"" + text + "\"");
    return value;
}

}  // namespace ff::driver
