/*
 * Checks when clip events reach the recorder on the fighter and with which arguments. Each test
 * enters a state, by default or by CrossFade, steps the engine and compares the recorded calls.
 * Frames last 1/60 s, so frame counts are chosen to fall just before or after an event's time.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace ff::test {

class AnimationEventTest : public ::testing::Test, public AnimFixture {};

TEST_F(AnimationEventTest, ALoopingClipFiresItsEventOncePerLoop) {
    MakeFighter();
    Frames(29);  // just short of the event at 0.5 s
    EXPECT_EQ(recorder->Count("Ping"), 0u);
    Frames(2);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Ping 7"});
    // 181 frames in all, which cross 0.5, 1.5 and 2.5 s: three pings.
    Frames(150);  // to 3.02 s
    EXPECT_EQ(recorder->Count("Ping 7"), 3u);
}

TEST_F(AnimationEventTest, AFrameSpanningSeveralLoopsFiresOncePerLoop) {
    MakeFighter();
    engine.Frame(2.25);  // one long frame: crossings at 0.5, 1.5
    EXPECT_EQ(recorder->Count("Ping 7"), 2u);
}

TEST_F(AnimationEventTest, AnEventCarriesItsArgumentIncludingAnAsset) {
    Animator& a = MakeFighter();
    a.CrossFade("Attack1", 0);
    // Stops at 0.98 s, before the one-second clip ends. "Late" shows six decimals because
    // std::to_string prints a float that way.
    Frames(59);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit 10", "Late 0.500000"}));
}

TEST_F(AnimationEventTest, AStateBeingLeftFiresNoMoreEvents) {
    Animator& a = MakeFighter();
    a.CrossFade("Attack1", 0);
    Frames(30);  // past the hit at 0.25 s, short of "Late" at 0.75 s
    a.CrossFade("Walk", 1.f);
    // A further second would have carried Attack1 past 0.75 s, had its events still been live.
    Frames(60);
    EXPECT_EQ(recorder->Count("Hit"), 1u);
    EXPECT_EQ(recorder->Count("Late"), 0u);
}

TEST_F(AnimationEventTest, AnEventAtTheStartFiresOnEntryAndAOnceClipFiresOnce) {
    Animator& a = MakeFighter();
    a.CrossFade("Reaction", 0);
    Frames(1);
    EXPECT_EQ(recorder->Count("Ping 1"), 1u);
    // Four seconds, twice the clip's length, so a clip that wrapped round would ping again.
    Frames(240);
    EXPECT_EQ(recorder->Count("Ping 1"), 1u);
}

}  // namespace ff::test
