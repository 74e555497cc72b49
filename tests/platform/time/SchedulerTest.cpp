/*
 * Tests calls that are run once a given time is reached, first on a bare scheduler driven with
 * hand-picked times, then through components in a running engine. Each call belongs to an owner
 * and carries a name, by which it can be cancelled or looked up, and it disappears with its owner.
 * In the engine tests 60 frames make a second of game time, and the probe's counter shows which
 * calls ran and how often.
 */
#include "platform/time/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/EngineFixture.h"

namespace ff {
namespace {

using Lines = std::vector<std::string>;

// An owner for the scheduler on its own, without an engine.
struct Owner : Referable {};

TEST(Scheduler, RunsDueCallsEarliestFirstAndKeepsLaterOnes) {
    Scheduler scheduler;
    Owner owner;
    Lines ran;
    // The numbers are the due time and the repeat period, where -1 means once. The latest call is
    // scheduled first, so the order seen below cannot come from insertion alone.
    scheduler.Schedule(owner, "late", 2.0, -1, [&] { ran.push_back("late"); });
    scheduler.Schedule(owner, "early", 1.0, -1, [&] { ran.push_back("early"); });
    scheduler.Schedule(owner, "tie", 1.0, -1, [&] { ran.push_back("tie"); });
    scheduler.RunDue(0.5);
    EXPECT_TRUE(ran.empty());
    scheduler.RunDue(1.5);
    EXPECT_EQ(ran, (Lines{"early", "tie"})) << "same due time: in the order scheduled";
    EXPECT_EQ(scheduler.Count(), 1u);
    // A due time equal to the current time counts as reached.
    scheduler.RunDue(2.0);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Scheduler, CallScheduledDuringARunWaitsForTheNextRun) {
    Scheduler scheduler;
    Owner owner;
    int inner = 0;
    // The inner call is already due when it is made, yet it must wait. Otherwise a call that
    // schedules itself again with no delay could keep one run going forever.
    scheduler.Schedule(owner, "outer", 0, -1,
                       [&] { scheduler.Schedule(owner, "inner", 0, -1, [&] { ++inner; }); });
    scheduler.RunDue(1);
    EXPECT_EQ(inner, 0);
    scheduler.RunDue(1);
    EXPECT_EQ(inner, 1);
}

TEST(Scheduler, RepeatingCallCatchesUpAfterALongFrame) {
    Scheduler scheduler;
    Owner owner;
    int ticks = 0;
    scheduler.Schedule(owner, "tick", 0.1, 0.1, [&] { ++ticks; });
    // Ticks due at 0.1 to 0.5 all run here. The next is due at 0.6, one period after the last due
    // time; counted from this run it would be 0.65 and the next check would fail.
    scheduler.RunDue(0.55);
    EXPECT_EQ(ticks, 5);
    scheduler.RunDue(0.6);
    EXPECT_EQ(ticks, 6);
}

TEST(Scheduler, DeadOwnersCallsNeverRun) {
    Scheduler scheduler;
    int ran = 0;
    {
        Owner owner;
        scheduler.Schedule(owner, "x", 0, -1, [&] { ++ran; });
        EXPECT_EQ(scheduler.Count(), 1u);
    }
    // The count drops as soon as the owner is gone, before any run has had a chance to notice it.
    EXPECT_EQ(scheduler.Count(), 0u);
    scheduler.RunDue(1);
    EXPECT_EQ(ran, 0);
}

TEST(Scheduler, CallCancellingALaterCallOfTheSameRunStopsIt) {
    Scheduler scheduler;
    Owner owner;
    int second = 0;
    // Both calls are due together and the first scheduled runs first. A run must therefore check
    // again that a call still stands before running it.
    scheduler.Schedule(owner, "first", 1, -1, [&] { scheduler.Cancel(owner, "second"); });
    scheduler.Schedule(owner, "second", 1, -1, [&] { ++second; });
    scheduler.RunDue(1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(scheduler.IsPending(owner, "second"));
}

// Delayed calls as components make them, by operation name, in game time.
class DelayedCalls : public EngineTest {
protected:
    ProbeComponent& probe = AddProbe("A");
};

TEST_F(DelayedCalls, CallLaterRunsAtTheFirstFrameAtOrAfterTheDelay) {
    probe.CallLater("Fire", 0.5);
    EXPECT_TRUE(probe.IsCallPending("Fire"));
    Frames(29);
    EXPECT_EQ(probe.count, 0);
    engine.Frame();
    EXPECT_EQ(probe.count, 1) << "0.5 s at 60 frames a second is frame 30";
    EXPECT_FALSE(probe.IsCallPending("Fire"));
    Frames(60);
    EXPECT_EQ(probe.count, 1);
}

TEST_F(DelayedCalls, SchedulingTheSameNameTwiceGivesTwoCallsAndCancelRemovesBoth) {
    probe.CallLater("Fire", 0.1);
    probe.CallLater("Fire", 0.2);
    Frames(15);
    EXPECT_EQ(probe.count, 2);

    probe.CallLater("Fire", 0.1);
    probe.CallLater("Fire", 0.2);
    // Hit adds 10 where Fire adds 1, so the total tells them apart: 2 from before plus 10 makes
    // 12.
    probe.CallLater("Hit", 0.1, [this] { probe.Hit(10); });
    probe.CancelCalls("Fire");
    EXPECT_FALSE(probe.IsCallPending("Fire"));
    EXPECT_TRUE(probe.IsCallPending("Hit"));
    Frames(15);
    EXPECT_EQ(probe.count, 12) << "only the Hit call was left";
}

TEST_F(DelayedCalls, CallRepeatingHasAFirstDelayThenAPeriod) {
    // Due at 0.5, 0.75, 1.0 and 1.25 s, which are frames 30, 45, 60 and 75.
    probe.CallRepeating("Fire", 0.5, 0.25);
    Frames(29);
    EXPECT_EQ(probe.count, 0);
    engine.Frame();
    EXPECT_EQ(probe.count, 1);
    Frames(15);
    EXPECT_EQ(probe.count, 2);
    Frames(30);
    EXPECT_EQ(probe.count, 4);
    // Without a name, the component's pending calls are cancelled whatever they are called.
    probe.CancelCalls();
    Frames(60);
    EXPECT_EQ(probe.count, 4);
}

TEST_F(DelayedCalls, TimeScaleZeroFreezesThem) {
    probe.CallLater("Fire", 0.5);
    // Hits weigh 100 and Fire 1. One hit lands by frame 6; after the freeze, hits at 0.2 to 0.5 s
    // add 400 and Fire adds 1, which gives 501.
    probe.CallRepeating("Hit", 0.1, 0.1, [this] { probe.Hit(100); });
    Frames(6);
    EXPECT_EQ(probe.count, 100);
    engine.clock().SetTimeScale(0);
    Frames(600);
    EXPECT_EQ(probe.count, 100);
    EXPECT_TRUE(probe.IsCallPending("Fire"));
    engine.clock().SetTimeScale(1);
    Frames(24);
    EXPECT_EQ(probe.count, 501) << "0.4 s more of game time: four more hits and the Fire call";
}

TEST_F(DelayedCalls, DestroyedOwnersPendingCallsNeverRun) {
    bool ran = false;
    probe.CallLater("Anything", 0.1, [&ran] { ran = true; });
    probe.CallRepeating("Fire", 0.05, 0.05);
    Destroy(probe.object());
    // One frame is shorter than either delay, so a count of zero shows the calls were removed and
    // not merely skipped when due.
    engine.Frame();
    EXPECT_EQ(engine.scheduler().Count(), 0u);
    Frames(30);
    EXPECT_FALSE(ran);
}

TEST_F(DelayedCalls, ACallOnAnInactiveObjectStillRuns) {
    probe.CallLater("Fire", 0.1);
    // Unlike sequences, which stop when their object is deactivated, delayed calls go on.
    probe.object().SetActive(false);
    Frames(10);
    EXPECT_EQ(probe.count, 1);
}

TEST_F(DelayedCalls, UnknownOrArgumentTakingOperationIsLoggedAndNotScheduled) {
    probe.CallLater("NoSuchThing", 0.1);
    // Hit needs an argument, so its name alone is not enough. With code passed along, as in the
    // cancel test, the same name can be scheduled.
    probe.CallRepeating("Hit", 0.1, 0.1);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
    EXPECT_TRUE(LogHas("ProbeComponent has no operation NoSuchThing to call later"));
    EXPECT_TRUE(LogHas("ProbeComponent has no operation Hit to call later"));
}

TEST_F(DelayedCalls, AFailingCallOfCodeIsLoggedAndTheOthersRun) {
    // When code is given, the name is just a label for lookup and the log. The thrown int is no
    // std::exception and has no message, so its log line is checked only up to "failed".
    probe.CallLater("Throws", 0.1, [] { throw std::runtime_error("call broke"); });
    probe.CallLater("Odd", 0.1, [] { throw 7; });
    probe.CallLater("Fire", 0.1);
    Frames(6);
    Frames(1);
    EXPECT_EQ(probe.count, 1);
    EXPECT_TRUE(LogHas("Throws of ProbeComponent on /A failed: call broke"));
    EXPECT_TRUE(LogHas("Odd of ProbeComponent on /A failed"));
    EXPECT_EQ(JournalOf("A:Update").size(), 7u) << "the frames went on";
}

TEST_F(DelayedCalls, AFailingCallIsLoggedAndTheOthersRun) {
    probe.CallLater("Fail", 0.1);
    probe.CallLater("Fire", 0.1);
    Frames(6);
    EXPECT_EQ(probe.count, 1);
    EXPECT_TRUE(LogHas("Fail of ProbeComponent on /A failed: probe failed on purpose"));
}

}  // namespace
}  // namespace ff
