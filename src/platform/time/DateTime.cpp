/*
 * Holds a calendar date and time of day as separate fields and does its arithmetic on a count of
 * seconds since the start of 1970. Make checks the fields and gives nullopt for an impossible
 * moment, whereas the Add methods convert to seconds, add, and convert back through FromSeconds,
 * which clamps to the supported range. No time zone is involved at any step.
 */
#include "platform/time/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

namespace ff {
namespace {

namespace chr = std::chrono;

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

bool IsCalendarDay(int year, int month, int day) {
    if (year < DateTime::MinYear || year > DateTime::MaxYear)
        return false;
    // The plain range test comes first because chrono's month and day types are only meant for
    // small values, so a large int could change in the conversion. The ok() call then settles
    // month lengths and leap years: 29 February passes in 2024 and fails in 2023.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return chr::year_month_day{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                               chr::day{static_cast<unsigned>(day)}}
        .ok();
}

// A second of 60 is refused, so leap seconds cannot be represented.
bool IsTimeOfDay(int hour, int minute, int second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace

// Nothing is checked here; callers must pass fields already known to be valid.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : _year(year), _month(month), _day(day), _hour(hour), _minute(minute), _second(second) {}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    if (!IsCalendarDay(year, month, day) || !IsTimeOfDay(hour, minute, second))
        return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::MinValue() {
    return DateTime(MinYear, 1, 1, 0, 0, 0);
}

DateTime DateTime::MaxValue() {
    return DateTime(MaxYear, 12, 31, 23, 59, 59);
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    // Clamping first also keeps the day count inside what chrono::year can hold.
    seconds = std::clamp(seconds, MinValue().ToSeconds(), MaxValue().ToSeconds());
    const chr::sys_seconds moment{chr::seconds{seconds}};
    // Rounding down, not toward zero, keeps times before 1970 right: -1 second falls on 31
    // December 1969 with 23:59:59 left over.
    const auto midnight = chr::floor<chr::days>(moment);
    const chr::year_month_day date{midnight};
    const chr::hh_mm_ss time{moment - midnight};
    return DateTime(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                    static_cast<int>(time.seconds().count()));
}

std::int64_t DateTime::ToSeconds() const {
    const chr::sys_days day{chr::year{_year} / chr::month{static_cast<unsigned>(_month)} /
                            chr::day{static_cast<unsigned>(_day)}};
    const std::int64_t days = day.time_since_epoch().count();
    // For dates before 1970 the day count is negative and the time of day is still added: the last
    // second of 1969 is -86400 + 86399 = -1.
    return days * SecondsPerDay + _hour * 3600 + _minute * 60 + _second;
}

DateTime DateTime::Date() const {
    return DateTime(_year, _month, _day, 0, 0, 0);
}

DateTime DateTime::AddDays(int days) const {
    // Widened before multiplying, because 30000 days are already 2592000000 seconds, more than a
    // 32-bit int holds.
    return AddSecondsWide(std::int64_t{days} * SecondsPerDay);
}

DateTime DateTime::AddMinutes(int minutes) const {
    return AddSecondsWide(std::int64_t{minutes} * 60);
}

DateTime DateTime::AddSeconds(int seconds) const {
    return AddSecondsWide(seconds);
}

// A sum beyond either end stops at that end, so adding a day to MaxValue gives MaxValue, and
// subtracting the day again does not lead back to the start.
DateTime DateTime::AddSecondsWide(std::int64_t seconds) const {
    return FromSeconds(ToSeconds() + seconds);
}

std::string DateTime::ToIsoString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", _year, _month, _day, _hour, _minute,
                  _second);
    return text;
}

std::ostream& operator<<(std::ostream& out, const DateTime& moment) {
    return out << moment.ToIsoString();
}

}  // namespace ff
