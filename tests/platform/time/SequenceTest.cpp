/*
 * Tests coroutines that a component starts and that pause on game time, real time, the next frame,
 * a condition or another sequence. Small sequences write marks with the current frame number into
 * the journal shared with the probe, and the tests compare those marks with the frames they
 * expect. Starting one runs it at once up to its first wait; later frames resume it. The remaining
 * tests cover how a sequence ends: by finishing, being stopped, throwing, or losing its active
 * object.
 */
#include "platform/time/Sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/scene/EngineFixture.h"

namespace ff {
namespace {

using Lines = std::vector<std::string>;

// The leading "~" keeps marks apart from the probe's own lines: "begin" in frame 10 is stored as
// "~begin@10".
void Mark(const std::string& line) {
    Journal().push_back("~" + line + "@" + std::to_string(Engine::Current().clock().frameCount()));
}

// The sequences' own marks, without the probe's lifecycle lines.
Lines Marks(const std::string& prefix) {
    // The "~" is cut off again so that tests compare plain text. An empty prefix gives the marks
    // of all sequences.
    Lines out;
    for (const auto& line : JournalOf("~" + prefix)) out.push_back(line.substr(1));
    return out;
}

Sequence WaitGame(double seconds) {
    Mark("begin");
    co_await WaitSeconds{seconds};
    Mark("end");
}

Sequence WaitReal(double seconds) {
    Mark("begin");
    co_await WaitRealSeconds{seconds};
    Mark("end");
}

Sequence WaitFrame() {
    Mark("begin");
    co_await NextFrame{};
    Mark("end");
}

// Only the pointer is kept in the coroutine, so the flag must live until the wait is over.
Sequence WaitFlag(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Mark("flag");
}

// The name is taken by value because a coroutine copies its parameters into its own state. A
// reference to a temporary string would dangle after the first wait. A negative time skips the
// wait altogether.
Sequence Inner(std::string name, double seconds) {
    Mark(name + ".in");
    if (seconds >= 0)
        co_await WaitSeconds{seconds};
    Mark(name + ".out");
}

Sequence Outer() {
    Mark("outer.a");
    co_await Inner("x", 0.1);
    Mark("outer.b");
    co_await Inner("y", -1);  // finishes without waiting
    Mark("outer.c");
    co_await NextFrame{};
    Mark("outer.d");
}

Sequence Deeper() {
    co_await Outer();
    Mark("deeper");
}

// The id is passed by pointer because it exists only once StartSequence has returned. Waiting a
// frame before reading it gives the test time to store it.
Sequence StopsItself(ProbeComponent* owner, SequenceId* id) {
    co_await NextFrame{};
    // Stopping does not cut the running code short: it goes on to its next co_await and is not
    // resumed after that.
    owner->StopSequence(*id);
    Mark("after stop");
    co_await NextFrame{};
    Mark("never");
}

Sequence DeactivatesItsObject(ProbeComponent* owner) {
    co_await NextFrame{};
    owner->object().SetActive(false);
    Mark("after deactivate");
    co_await NextFrame{};
    Mark("never");
}

Sequence DestroysItsObject(ProbeComponent* owner) {
    co_await NextFrame{};
    Destroy(owner->object());
    co_await NextFrame{};
    Mark("never");
}

Sequence Throws() {
    co_await NextFrame{};
    throw std::runtime_error("sequence broke");
}

Sequence Ticks() {
    // Has no end of its own. The first tick comes at the start and the others every 0.1 s, which
    // is six frames, so ticks fall at offsets 0, 6, 12 and so on.
    for (int i = 0;; ++i) {
        Mark("tick");
        co_await WaitSeconds{0.1};
    }
}

class Sequences : public EngineTest {
protected:
    // Members are initialised before this body runs, so the probe already exists during these ten
    // frames.
    Sequences() { Frames(10); }  // not at frame 0, so frame numbers show the offset
    ProbeComponent& probe = AddProbe("A");
    std::int64_t frame() const { return Engine::TryCurrent()->clock().frameCount(); }
};

struct WaitCase {
    const char* name;
    double seconds;
    std::int64_t framesLater;
};

// GoogleTest finds this function by its name and uses it to show the parameter in messages.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceWaits : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

// A wait ends at the first frame at or after its end time, never in the frame it began.
TEST_P(SequenceWaits, GameWaitEndsAtTheFirstFrameAtOrAfterItsEnd) {
    const WaitCase& c = GetParam();
    const auto start = frame();
    probe.StartSequence(WaitGame(c.seconds));
    // The five extra frames would reveal a sequence that resumed again after its end, since the
    // marks must match exactly.
    Frames(static_cast<int>(c.framesLater) + 5);
    EXPECT_EQ(Marks(""),
              (Lines{"begin@" + std::to_string(start), "end@" + std::to_string(start + c.framesLater)}));
}

TEST_P(SequenceWaits, RealWaitEndsTheSameWay) {
    const WaitCase& c = GetParam();
    const auto start = frame();
    // The same table fits real time because the test engine moves both clocks by the same step
    // while the time scale is 1.
    probe.StartSequence(WaitReal(c.seconds));
    Frames(static_cast<int>(c.framesLater) + 5);
    EXPECT_EQ(Marks(""),
              (Lines{"begin@" + std::to_string(start), "end@" + std::to_string(start + c.framesLater)}));
}

// Frame counts are the time times 60, rounded up, and at least 1. So 0.017 s is 1.02 frames and
// ends in the second, while a wait of zero still takes one frame.
INSTANTIATE_TEST_SUITE_P(Sequences, SequenceWaits,
                         ::testing::Values(WaitCase{"zero", 0, 1}, WaitCase{"shorterThanAFrame", 0.001, 1},
                                           WaitCase{"oneFrame", 1.0 / 60, 1},
                                           WaitCase{"justOverAFrame", 0.017, 2},
                                           WaitCase{"halfSecond", 0.5, 30}, WaitCase{"oneSecond", 1, 60},
                                           WaitCase{"tenSeconds", 10, 600}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Sequences, WaitStartedInsideAFrameCountsFromThatFrame) {
    probe.onUpdate = [](ProbeComponent& self) {
        self.StartSequence(WaitGame(1));
        self.onUpdate = nullptr;
    };
    // The update that starts the wait belongs to the next frame, 11 after the fixture's ten. Sixty
    // frames on is frame 71, well within the 70 frames run here.
    const auto first = frame() + 1;
    Frames(70);
    EXPECT_EQ(Marks("").size(), 2u);
    EXPECT_EQ(Marks("begin"), (Lines{"begin@" + std::to_string(first)}));
    EXPECT_EQ(Marks("end"), (Lines{"end@" + std::to_string(first + 60)}));
}

TEST_F(Sequences, NextFrameAndWaitUntil) {
    bool flag = false;
    const auto start = frame();
    probe.StartSequence(WaitFrame());
    probe.StartSequence(WaitFlag(&flag));
    Frames(3);
    // Set after the third frame, so the condition first holds when it is checked in the fourth.
    flag = true;
    Frames(1);
    EXPECT_EQ(Marks(""), (Lines{"begin@" + std::to_string(start), "end@" + std::to_string(start + 1),
                                "flag@" + std::to_string(start + 4)}));
}

TEST_F(Sequences, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    engine.clock().SetTimeScale(0);
    const auto start = frame();
    probe.StartSequence(WaitGame(0.5));
    // Drops the game wait's "begin" mark; the wait itself goes on.
    Journal().clear();
    probe.StartSequence(WaitReal(0.5));
    Frames(120);
    EXPECT_EQ(Marks("end"), (Lines{"end@" + std::to_string(start + 30)}));
    engine.clock().SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(Marks("end").size(), 2u);
    // None of the 120 frozen frames counted towards the game wait, so its 30 frames begin only
    // afterwards: 120 + 30 = 150.
    EXPECT_EQ(Marks("end").back(), "end@" + std::to_string(start + 150));
}

TEST_F(Sequences, NestedSequencesRunInOrderAndWaitInside) {
    const auto start = frame();
    probe.StartSequence(Deeper());
    Frames(10);
    const auto at = [start](std::int64_t offset) { return "@" + std::to_string(start + offset); };
    EXPECT_EQ(Marks(""),
              (Lines{"outer.a" + at(0), "x.in" + at(0), "x.out" + at(6), "outer.b" + at(6), "y.in" + at(6),
                     "y.out" + at(6), "outer.c" + at(6), "outer.d" + at(7), "deeper" + at(7)}));
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, NestedSequenceThatNeverWaitsRunsOnce) {
    probe.StartSequence(Inner("solo", -1));
    const auto start = frame();
    // The lambda captures nothing on purpose worth keeping: its closure dies at the end of this
    // statement, and a coroutine that was still waiting could not use captures after that.
    probe.StartSequence([]() -> Sequence {
        co_await Inner("a", -1);
        co_await Inner("b", -1);
        Mark("done");
    }());
    Frames(2);
    const std::string at = "@" + std::to_string(start);
    EXPECT_EQ(Marks(""), (Lines{"solo.in" + at, "solo.out" + at, "a.in" + at, "a.out" + at, "b.in" + at,
                                "b.out" + at, "done" + at}));
}

TEST_F(Sequences, ASequenceThatStopsItselfEndsCleanly) {
    SequenceId id = 0;
    id = probe.StartSequence(StopsItself(&probe, &id));
    // Still running, because the sequence stops itself only after its first frame has passed.
    EXPECT_TRUE(engine.sequences().IsRunning(id));
    Frames(5);
    EXPECT_EQ(Marks("after stop").size(), 1u);
    EXPECT_TRUE(Marks("never").empty());
    EXPECT_FALSE(engine.sequences().IsRunning(id));
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    probe.StartSequence(DeactivatesItsObject(&probe));
    Frames(3);
    EXPECT_EQ(Marks("after deactivate").size(), 1u);
    EXPECT_FALSE(probe.object().activeInHierarchy());
    probe.object().SetActive(true);
    Frames(3);
    EXPECT_TRUE(Marks("never").empty()) << "reactivating does not resume a stopped sequence";
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, ASequenceThatDestroysItsOwnObjectEnds) {
    probe.StartSequence(DestroysItsObject(&probe));
    Frames(3);
    EXPECT_TRUE(Marks("never").empty());
    EXPECT_EQ(engine.sequences().Count(), 0u);
    EXPECT_EQ(scene().Find("/A"), nullptr);
}

TEST_F(Sequences, DeactivationStopsSequencesAndReactivationDoesNotResumeThem) {
    probe.StartSequence(Ticks());
    Frames(12);
    // Ticks at offsets 0, 6 and 12.
    EXPECT_EQ(Marks("tick").size(), 3u);
    probe.object().SetActive(false);
    // Checked with no frame in between: deactivation removes the sequences at once.
    EXPECT_EQ(engine.sequences().Count(), 0u);
    probe.object().SetActive(true);
    Frames(30);
    EXPECT_EQ(Marks("tick").size(), 3u);
    // A nonzero id means the start was accepted. The new sequence ticks inside this call, so the
    // count reaches 4 without another frame.
    EXPECT_EQ(probe.StartSequence(Ticks()) != 0, true);
    EXPECT_EQ(Marks("tick").size(), 4u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    probe.object().SetActive(false);
    // Id 0 means refusal, and no part of the body has run, not even the first mark.
    EXPECT_EQ(probe.StartSequence(Ticks()), 0u);
    EXPECT_TRUE(Marks("tick").empty());
    EXPECT_TRUE(LogHas("cannot start a sequence on inactive /A"));
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequence) {
    probe.StartSequence(Throws());
    probe.StartSequence(Ticks());
    // The error comes one frame in, while the other sequence ticks at offsets 0 and 6 and stays
    // alive.
    Frames(7);
    EXPECT_TRUE(LogHas("sequence stopped by an error: sequence broke"));
    EXPECT_EQ(Marks("tick").size(), 2u);
    EXPECT_EQ(engine.sequences().Count(), 1u);
}

TEST_F(Sequences, AConditionThatThrowsEndsOnlyThatSequence) {
    probe.StartSequence([]() -> Sequence {
        // The lambda needs its stated return type, since a body that only throws would otherwise
        // return void and not a bool.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
        Mark("never");
    }());
    probe.StartSequence(Ticks());
    Frames(7);
    EXPECT_TRUE(LogHas("sequence stopped by an error: bad condition"));
    EXPECT_TRUE(Marks("never").empty());
    EXPECT_EQ(Marks("tick").size(), 2u) << "the other sequence and the frames went on";
    EXPECT_EQ(engine.sequences().Count(), 1u);
}

TEST_F(Sequences, DisablingTheComponentDoesNotStopItsSequences) {
    probe.StartSequence(Ticks());
    // Only the component is switched off; its object stays active, and it is the object's state
    // that decides whether sequences go on.
    probe.SetEnabled(false);
    Frames(12);
    EXPECT_EQ(Marks("tick").size(), 3u);
}

}  // namespace
}  // namespace ff
