#pragma once
// A calendar date and time of day to the second, in device local time (no time zone), as the game
// keeps in its preferences.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace ff {

class DateTime {
public:
    // Years 1 to 9999, as a four-digit year field can write them back.
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;

    // 0001-01-01 00:00:00, the same default a .NET DateTime has.
    DateTime() = default;

    // nullopt for anything that is not a real calendar moment: Feb 30, month 13, 24:00:00, year 0.
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);
    static DateTime MinValue();
    static DateTime MaxValue();

    // Seconds since 1970-01-01 00:00:00 on the same local wall clock; earlier moments are negative.
    // Counts outside MinValue..MaxValue saturate, so arithmetic never leaves the writable range.
    static DateTime FromSeconds(std::int64_t seconds);
    std::int64_t ToSeconds() const;

    int Year() const { return _year; }
    int Month() const { return _month; }
    int Day() const { return _day; }
    int Hour() const { return _hour; }
    int Minute() const { return _minute; }
    int Second() const { return _second; }

    // The same day at 00:00:00.
    DateTime Date() const;
    DateTime AddDays(int days) const;
    DateTime AddMinutes(int minutes) const;
    DateTime AddSeconds(int seconds) const;

    // "2026-12-21T08:05:00": for logs, the automation driver and test failure messages.
    std::string ToIsoString() const;

    // Fields are declared most significant first, so member-wise order is chronological order.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    DateTime(int year, int month, int day, int hour, int minute, int second);
    DateTime AddSecondsWide(std::int64_t seconds) const;

    int _year = 1;
    int _month = 1;
    int _day = 1;
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& moment);

}  // namespace ff
