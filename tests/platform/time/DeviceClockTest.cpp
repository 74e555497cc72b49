/*
 * Exercises a process-wide clock that normally gives the local time but can be frozen at a chosen
 * moment. Frame steps then move the frozen moment on, with fractions of a second kept until they
 * add up to a whole one. The fixture clears that shared override around each of its tests. A
 * second group needs no clock state and checks the strict ISO text from which such a moment is
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/time/DeviceClock.h"

namespace ff {
namespace {

// A date that Make refuses fails the expectation without ending the test; the default value only
// lets the caller carry on.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto moment = DateTime::Make(year, month, day, hour, minute, second);
    EXPECT_TRUE(moment.has_value());
    return moment.value_or(DateTime{});
}

// The C fields need shifting: years count from 1900 and months from 0. A leap second can show as
// 60, so seconds are capped at 59 before they reach At.
DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              std::min(local.tm_sec, 59));
}

}  // namespace

// Every test starts and ends on the real clock, so an override cannot leak between tests.
class DeviceClockTest : public testing::Test {
protected:
    void SetUp() override { DeviceClock::ClearOverride(); }
    void TearDown() override { DeviceClock::ClearOverride(); }
};

TEST_F(DeviceClockTest, WithoutOverrideIsTheRealLocalTime) {
    // Reading the system time on both sides keeps the check valid even when a second ticks over
    // between the calls.
    const DateTime before = LocalNow();
    const DateTime now = DeviceClock::Now();
    const DateTime after = LocalNow();
    EXPECT_FALSE(DeviceClock::HasOverride());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(DeviceClockTest, OverrideFreezesNowUntilCleared) {
    const DateTime moment = At(2000, 2, 29, 23, 59, 59);
    DeviceClock::SetOverride(moment);
    EXPECT_TRUE(DeviceClock::HasOverride());
    EXPECT_EQ(DeviceClock::Now(), moment);
    EXPECT_EQ(DeviceClock::Now(), moment);
    DeviceClock::ClearOverride();
    EXPECT_FALSE(DeviceClock::HasOverride());
    // The two seconds of slack cover a tick between the two reads, whose order is not fixed.
    EXPECT_GE(DeviceClock::Now(), LocalNow().AddSeconds(-2));
}

TEST_F(DeviceClockTest, AdvanceMovesTheOverrideByWholeElapsedSeconds) {
    struct Case {
        const char* what;
        double frame;
        int frames;
        int expectedSeconds;
    };
    // Adding 1/60 sixty times in doubles need not give exactly 1, so rounding must not cost a
    // second. Whole seconds are counted downwards: three halves make 1.5 and move the clock by 1.
    const Case cases[] = {
        {"a second of 60 Hz frames", 1.0 / 60.0, 60, 1},
        {"a second of 30 Hz frames", 1.0 / 30.0, 30, 1},
        {"a minute of 144 Hz frames", 1.0 / 144.0, 144 * 60, 60},
        {"just under a second", 1.0 / 60.0, 59, 0},
        {"half seconds", 0.5, 3, 1},
        {"one long stall", 90.25, 1, 90},
        {"a day in one step", 86400.0, 1, 86400},
    };
    const DateTime start = At(2026, 12, 31, 23, 59, 0);
    for (const auto& c : cases) {
        // Setting the override anew also clears the fraction. Otherwise the 59/60 left by one case
        // would turn the 1.5 of the half-second case into about 2.48, giving 2.
        DeviceClock::SetOverride(start);
        for (int i = 0; i < c.frames; ++i) DeviceClock::Advance(c.frame);
        EXPECT_EQ(DeviceClock::Now(), start.AddSeconds(c.expectedSeconds)) << c.what;
    }
}

TEST_F(DeviceClockTest, AdvanceCarriesAcrossMidnightAndTheYear) {
    DeviceClock::SetOverride(At(2026, 12, 31, 23, 59, 59));
    // The first 0.6 is only stored; the second makes 1.2, so one second passes and about 0.2
    // stays.
    DeviceClock::Advance(0.6);
    EXPECT_EQ(DeviceClock::Now(), At(2026, 12, 31, 23, 59, 59));
    DeviceClock::Advance(0.6);
    EXPECT_EQ(DeviceClock::Now(), At(2027, 1, 1));
}

TEST_F(DeviceClockTest, SettingAnOverrideDropsTheLeftoverFraction) {
    DeviceClock::SetOverride(At(2026, 6, 1));
    // Had the 0.9 survived the new override, the next 0.2 would make 1.1 and move the clock.
    DeviceClock::Advance(0.9);
    DeviceClock::SetOverride(At(2026, 7, 1));
    DeviceClock::Advance(0.2);
    EXPECT_EQ(DeviceClock::Now(), At(2026, 7, 1));
}

TEST_F(DeviceClockTest, AdvanceIgnoresStepsThatAreNotTimePassing) {
    const DateTime moment = At(2026, 6, 1, 12);
    DeviceClock::SetOverride(moment);
    for (double step : {-5.0, -0.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        DeviceClock::Advance(step);
        EXPECT_EQ(DeviceClock::Now(), moment) << step;
    }
}

TEST_F(DeviceClockTest, AdvanceSaturatesAtTheLastWritableMoment) {
    DeviceClock::SetOverride(At(9999, 12, 31, 23, 59, 58));
    // This step is finite, so it is not ignored as infinity is. It is far beyond any built-in
    // integer's range, and the clock must stop at its maximum.
    DeviceClock::Advance(1e300);
    EXPECT_EQ(DeviceClock::Now(), DateTime::MaxValue());
    DeviceClock::Advance(5.0);
    EXPECT_EQ(DeviceClock::Now(), DateTime::MaxValue());
}

TEST_F(DeviceClockTest, AdvanceWithoutOverrideLeavesTheRealClock) {
    DeviceClock::Advance(86400.0 * 365);
    EXPECT_FALSE(DeviceClock::HasOverride());
    EXPECT_LE(DeviceClock::Now(), LocalNow().AddSeconds(2));
    // Nothing stored up from before the override was set.
    DeviceClock::SetOverride(At(2026, 6, 1));
    EXPECT_EQ(DeviceClock::Now(), At(2026, 6, 1));
}

TEST(DeviceClockIso, ReadsTheClockSetCommandForm) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // The accepted form has fixed widths, a capital T, seconds and no zone suffix. The date must
    // exist too: 29 February is read for 2024 and refused for 2025.
    const Case cases[] = {
        {"2026-12-21T00:00:00", At(2026, 12, 21)},
        {"2024-02-29T23:59:59", At(2024, 2, 29, 23, 59, 59)},
        {"0001-01-01T00:00:00", DateTime::MinValue()},
        {"9999-12-31T23:59:59", DateTime::MaxValue()},
        {"", std::nullopt},
        {"2026-12-21", std::nullopt},
        {"2026-12-21 00:00:00", std::nullopt},
        {"2026-12-21t00:00:00", std::nullopt},
        {"2026-12-21T00:00", std::nullopt},
        {"2026-12-21T00:00:00Z", std::nullopt},
        {"2026-2-1T00:00:00", std::nullopt},
        {"26-12-21T00:00:00", std::nullopt},
        {"2026-02-30T00:00:00", std::nullopt},
        {"2025-02-29T00:00:00", std::nullopt},
        {"2026-12-21T24:00:00", std::nullopt},
        {"2026/12/21T00:00:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceClock::ParseIso(c.text), c.expected) << c.text;
}

TEST(DeviceClockIso, ReadsBackWhatDateTimeWrites) {
    for (const DateTime& moment : {At(2026, 1, 5, 8, 4, 3), At(2024, 2, 29, 12), DateTime::MinValue()}) {
        EXPECT_EQ(DeviceClock::ParseIso(moment.ToIsoString()), moment) << moment;
    }
}

}  // namespace ff
