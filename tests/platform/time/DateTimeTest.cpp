/*
 * Checks a calendar moment kept to the second, from the year 1 to the end of 9999. Make refuses
 * fields that form no real moment, whereas arithmetic and FromSeconds never refuse: they stop at
 * MinValue or MaxValue. ToSeconds and FromSeconds count from the start of 1970, with negative
 * numbers before it. The helper At builds the moments that the tables of cases compare.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/time/DateTime.h"

namespace ff {
namespace {

// For fields known to be valid. A refused moment is reported with its fields, and the test goes on
// with a default DateTime.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto moment = DateTime::Make(year, month, day, hour, minute, second);
    EXPECT_TRUE(moment.has_value()) << year << "-" << month << "-" << day << " " << hour << ":" << minute
                                    << ":" << second;
    return moment.value_or(DateTime{});
}

}  // namespace

TEST(DateTimeMake, KeepsEveryField) {
    const DateTime moment = At(2026, 12, 21, 23, 4, 5);
    EXPECT_EQ(moment.Year(), 2026);
    EXPECT_EQ(moment.Month(), 12);
    EXPECT_EQ(moment.Day(), 21);
    EXPECT_EQ(moment.Hour(), 23);
    EXPECT_EQ(moment.Minute(), 4);
    EXPECT_EQ(moment.Second(), 5);
}

TEST(DateTimeMake, RejectsWhatIsNotACalendarMoment) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // 1900 and 2100 are no leap years, as they divide by 100 but not by 400. Hour 24 and second 60
    // are refused, not carried over. Years such as 40000 and -2026 must be refused as given, not
    // cut down to a smaller type first.
    const Case cases[] = {
        {2026, 2, 30, 0, 0, 0}, {2025, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},
        {2026, 1, 32, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
        {2026, 1, 1, -1, 0, 0}, {2026, -1, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
        {-2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, -1, 0}, {40000, 1, 1, 0, 0, 0}, {2026, 1, -5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::Make(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value())
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
}

TEST(DateTimeMake, AcceptsLeapDaysAndTheEndsOfTheRange) {
    EXPECT_TRUE(DateTime::Make(2024, 2, 29).has_value());
    // 2000 divides by 400, so it does have a leap day.
    EXPECT_TRUE(DateTime::Make(2000, 2, 29).has_value());
    EXPECT_EQ(DateTime::Make(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime::Make(9999, 12, 31, 23, 59, 59), DateTime::MaxValue());
    // A default DateTime is a valid moment, the earliest one.
    EXPECT_EQ(DateTime{}, DateTime::MinValue());
}

TEST(DateTimeOrder, EarlierFieldsOutweighLaterOnes) {
    struct Case {
        DateTime earlier, later;
    };
    // In the first five pairs the earlier moment has the larger value in a less important field,
    // such as 23:59:59 on 31 January against 0:00 on 1 February. A comparison that weighs fields
    // in the wrong order fails here.
    const Case cases[] = {
        {At(2025, 12, 31, 23, 59, 59), At(2026, 1, 1)},
        {At(2026, 1, 31, 23, 59, 59), At(2026, 2, 1)},
        {At(2026, 2, 1, 23, 59, 59), At(2026, 2, 2)},
        {At(2026, 2, 2, 9, 59, 59), At(2026, 2, 2, 10)},
        {At(2026, 2, 2, 10, 0, 59), At(2026, 2, 2, 10, 1)},
        {At(2026, 2, 2, 10, 1, 0), At(2026, 2, 2, 10, 1, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_LT(c.earlier, c.later) << c.earlier << " vs " << c.later;
        EXPECT_LE(c.earlier, c.later);
        EXPECT_NE(c.earlier, c.later);
        EXPECT_EQ(c.earlier <=> c.later, std::strong_ordering::less);
        // The count of seconds must sort the same way as the fields do.
        EXPECT_LT(c.earlier.ToSeconds(), c.later.ToSeconds()) << c.earlier << " vs " << c.later;
    }
    EXPECT_EQ(At(2026, 2, 2, 10, 1, 1), At(2026, 2, 2, 10, 1, 1));
}

TEST(DateTimeArithmetic, AddDaysRollsOverMonthsYearsAndLeapDays) {
    struct Case {
        DateTime start;
        int days;
        DateTime expected;
    };
    // The time of day stays as it is while the date moves. 365 days from 1 January reach only 31
    // December in the leap year 2024, but 1 January again from 2025. From one leap day to the next
    // it is 365 * 4 + 1 = 1461 days.
    const Case cases[] = {
        {At(2026, 1, 31, 8, 30, 15), 1, At(2026, 2, 1, 8, 30, 15)},
        {At(2024, 2, 28), 1, At(2024, 2, 29)},
        {At(2025, 2, 28), 1, At(2025, 3, 1)},
        {At(2100, 2, 28), 1, At(2100, 3, 1)},
        {At(2000, 2, 28), 1, At(2000, 2, 29)},
        {At(2026, 12, 31, 23, 59, 59), 1, At(2027, 1, 1, 23, 59, 59)},
        {At(2024, 3, 1), -1, At(2024, 2, 29)},
        {At(2026, 1, 1), -1, At(2025, 12, 31)},
        {At(2024, 1, 1), 365, At(2024, 12, 31)},
        {At(2025, 1, 1), 365, At(2026, 1, 1)},
        {At(2024, 2, 29), 365 * 4 + 1, At(2028, 2, 29)},
        {At(2026, 4, 30), 0, At(2026, 4, 30)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.start.AddDays(c.days), c.expected) << c.start << " + " << c.days;
}

TEST(DateTimeArithmetic, MinutesAndSecondsCarryIntoTheDate) {
    EXPECT_EQ(At(2026, 12, 31, 23, 59, 59).AddSeconds(1), At(2027, 1, 1));
    EXPECT_EQ(At(2027, 1, 1).AddSeconds(-1), At(2026, 12, 31, 23, 59, 59));
    // 45 minutes after 23:30 is a quarter past midnight, so day, month and year all carry.
    EXPECT_EQ(At(2026, 12, 31, 23, 30).AddMinutes(45), At(2027, 1, 1, 0, 15));
    EXPECT_EQ(At(2024, 3, 1, 0, 10).AddMinutes(-20), At(2024, 2, 29, 23, 50));
    EXPECT_EQ(At(2026, 6, 1).AddMinutes(24 * 60 * 30), At(2026, 7, 1));
    // 86400 * 2 is two days and 3661 seconds are 1 h 1 min 1 s.
    EXPECT_EQ(At(2026, 6, 1).AddSeconds(86400 * 2 + 3661), At(2026, 6, 3, 1, 1, 1));
}

TEST(DateTimeArithmetic, SaturatesAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    // The largest int of days lies far beyond the year 9999; the sum must stop at the end, not
    // wrap round. The same holds below for the int64 limits given to FromSeconds.
    EXPECT_EQ(DateTime::MaxValue().AddDays(std::numeric_limits<int>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddMinutes(std::numeric_limits<int>::min()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromSeconds(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromSeconds(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue());
}

TEST(DateTimeDate, IsMidnightOfTheSameDay) {
    const DateTime cases[] = {At(2026, 12, 21, 23, 59, 59), At(2024, 2, 29, 12), At(2026, 1, 1),
                              At(2026, 3, 8, 0, 0, 1)};
    for (const auto& moment : cases) {
        const DateTime date = moment.Date();
        EXPECT_EQ(date, At(moment.Year(), moment.Month(), moment.Day())) << moment;
        EXPECT_LE(date, moment);
        // Together with the line above this pins the moment inside its own day: midnight is not
        // after it, and the next midnight is.
        EXPECT_GT(date.AddDays(1), moment);
    }
}

TEST(DateTimeSeconds, CountsFromTheStartOf1970) {
    EXPECT_EQ(At(1970, 1, 1).ToSeconds(), 0);
    EXPECT_EQ(At(1970, 1, 2, 0, 0, 1).ToSeconds(), 86401);
    // Before 1970 the division into days must round down: -1 is the last second of the day before,
    // not a second of 1 January.
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).ToSeconds(), -1);
    EXPECT_EQ(DateTime::FromSeconds(-1), At(1969, 12, 31, 23, 59, 59));
    // Two days apart, because 29 February 2024 lies between them.
    EXPECT_EQ(At(2024, 3, 1).ToSeconds() - At(2024, 2, 28).ToSeconds(), 2 * 86400);
}

TEST(DateTimeSeconds, RoundTripsAcrossTheWholeRange) {
    // 2038-01-19 03:14:08 is 2^31 seconds after 1970, one more than a signed 32-bit count can
    // hold. The moments before 1970 cover negative counts.
    const DateTime cases[] = {DateTime::MinValue(), At(1600, 2, 29, 6),        At(1969, 7, 20, 20, 17, 40),
                              At(2024, 2, 29, 12),  At(2038, 1, 19, 3, 14, 8), DateTime::MaxValue()};
    for (const auto& moment : cases) EXPECT_EQ(DateTime::FromSeconds(moment.ToSeconds()), moment);
}

TEST(DateTimeIso, WritesEveryFieldZeroPadded) {
    EXPECT_EQ(At(2026, 1, 5, 8, 4, 3).ToIsoString(), "2026-01-05T08:04:03");
    // The year is padded to four digits, so these strings sort in the same order as the moments.
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00");
}

}  // namespace ff
