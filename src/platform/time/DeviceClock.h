#pragma once
// The device's local date and time, which tests and the automation driver can pin to a chosen moment.
#include <optional>
#include <string_view>

#include "platform/time/DateTime.h"

namespace ff {

class DeviceClock {
public:
    // The real local time, or while an override is set, the override moment plus the seconds
    // Advance has reported since it was set.
    static DateTime Now();

    static void SetOverride(const DateTime& moment);
    static void ClearOverride();
    static bool HasOverride();
    // The engine calls this each frame with the frame's real elapsed seconds. Without an override it
    // does nothing: real time moves on by itself. Negative and non-finite steps are ignored.
    static void Advance(double seconds);

    // The driver's `clock set` form, exactly "YYYY-MM-DDTHH:MM:SS", as DateTime::ToIsoString writes.
    static std::optional<DateTime> ParseIso(std::string_view text);

private:
    static DateTime RealNow();
};

}  // namespace ff
