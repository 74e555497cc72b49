/*
 * Exercises the animator's parameters, transitions, cross-fades, sampling and lifetime. Apart from
 * the hash test, each test builds a rig in a real engine, sets parameters or calls CrossFade,
 * steps frames of 1/60 s and reads back the state, the pose or the recorded events. A parameter
 * takes effect on the state when a frame runs, whereas CrossFade changes the current state at
 * once. Expected numbers come from the clips and transitions in the test content, so an edit there
 * shifts them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"
#include "platform/log/Log.h"

namespace ff::test {

class AnimatorTest : public ::testing::Test, public AnimFixture {};

// The empty name gives FNV-1a's offset basis, the hash before any byte is mixed in. The casts are
// needed because hashes are kept as int, and both constants exceed its positive range.
TEST(AnimatorHash, IsThirtyTwoBitFnv1aOfTheExactName) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("walk"), Animator::StringToHash("Walk"));
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndAreReachedByNameOrHash) {
    Animator& a = MakeFighter();
    EXPECT_EQ(a.GetInteger("attackId"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("power"), 0.25f);
    a.SetInteger(Animator::StringToHash("attackId"), 4);
    EXPECT_EQ(a.GetInteger("attackId"), 4);
    a.SetBool("walk", true);
    EXPECT_TRUE(a.GetBool(Animator::StringToHash("walk")));
}

// A write must match the parameter's exact name and its type. A mismatch neither converts the
// value nor creates a parameter, so the defaults remain and no transition starts.
TEST_F(AnimatorTest, ParametersTheControllerLacksOrOfAnotherTypeChangeNothing) {
    Animator& a = MakeFighter();
    a.SetBool("Walk", true);      // the controller's bool is "walk"
    a.SetFloat("attackId", 3.f);  // an int, not a float
    a.SetTrigger("walk");         // a bool, not a trigger
    a.SetInteger("nothing", 2);
    Frames(2);
    EXPECT_FALSE(a.GetBool("walk"));
    EXPECT_EQ(a.GetInteger("attackId"), 1);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator& a = MakeFighter();
    a.SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack1");
    EXPECT_FALSE(a.IsTriggerSet("attack"));
}

// Walk has no transition that takes "attack", so the trigger waits for 30 frames. Clearing "walk"
// then shows that transitions are taken one per frame: the first frame reaches Idle and the second
// Attack1, which uses up the trigger.
TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionCanTakeIt) {
    Animator& a = MakeFighter();
    a.SetBool("walk", true);
    Frames(1);
    ASSERT_EQ(a.currentStateName(), "Walk");
    a.SetTrigger("attack");
    Frames(30);
    EXPECT_TRUE(a.IsTriggerSet("attack"));
    a.SetBool("walk", false);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack1");
    EXPECT_FALSE(a.IsTriggerSet("attack"));
}

// Set by hash and reset by name, so both must lead to the same trigger.
TEST_F(AnimatorTest, AResetTriggerIsNotTaken) {
    Animator& a = MakeFighter();
    a.SetTrigger(Animator::StringToHash("attack"));
    a.ResetTrigger("attack");
    Frames(3);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// With attackId 2 the transition to Attack2 is the one taken, and the content marks it as not
// consuming. The trigger is therefore still set and can start another transition later.
TEST_F(AnimatorTest, ATransitionThatDoesNotConsumeLeavesItsTriggerSet) {
    Animator& a = MakeFighter();
    a.SetInteger("attackId", 2);
    a.SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack2");
    EXPECT_TRUE(a.IsTriggerSet("attack"));
}

// The expected state is the one after a single frame from Idle with the other parameters at their
// defaults.
struct ConditionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* expectedState;
};

TEST_F(AnimatorTest, ConditionsPickTheFirstTransitionWhoseConditionsAllHold) {
    // attackId defaults to 1, which is why the trigger alone leads to Attack1. With 3 it leads to
    // Attack2, and with 0 neither comparison holds. For "power", 0.5 is not enough while 0.75 is,
    // so the comparison is strict.
    const ConditionCase cases[] = {
        {"bool true", [](Animator& a) { a.SetBool("walk", true); }, "Walk"},
        {"trigger and int equal", [](Animator& a) { a.SetTrigger("attack"); }, "Attack1"},
        {"trigger and int greater",
         [](Animator& a) {
             a.SetInteger("attackId", 3);
             a.SetTrigger("attack");
         },
         "Attack2"},
        {"trigger, int neither",
         [](Animator& a) {
             a.SetInteger("attackId", 0);
             a.SetTrigger("attack");
         },
         "Idle"},
        {"int without its trigger", [](Animator& a) { a.SetInteger("attackId", 3); }, "Idle"},
        {"float greater", [](Animator& a) { a.SetFloat("power", 0.75f); }, "Reaction"},
        {"float equal is not greater", [](Animator& a) { a.SetFloat("power", 0.5f); }, "Idle"},
        {"int less", [](Animator& a) { a.SetInteger("HitDirection", -90); }, "Left"},
        {"int not equal", [](Animator& a) { a.SetInteger("HitDirection", 90); }, "Strong"},
        {"any state", [](Animator& a) { a.SetTrigger("death"); }, "Dead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = MakeFighter();
        c.set(a);
        Frames(1);
        EXPECT_EQ(a.currentStateName(), c.expectedState);
        // All rigs share one engine. Without this the old fighter would keep animating beside the
        // next one, and the fixture would have lost its pointer to it.
        engine.DestroyImmediate(*fighter);
    }
}

// Leaving Reaction is strict as well: 0.1 keeps the state even after two frames, and 0.05 leaves
// it on the next.
TEST_F(AnimatorTest, AFloatLessConditionLeadsBack) {
    Animator& a = MakeFighter();
    a.SetFloat("power", 0.75f);
    Frames(1);
    ASSERT_EQ(a.currentStateName(), "Reaction");
    a.SetFloat("power", 0.1f);
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Reaction");
    a.SetFloat("power", 0.05f);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimesWaitForTheirShareOfTheStateScaledByItsSpeed) {
    struct Case {
        const char* state;
        // Attack2 gets there in 0.5 / 2 = 0.25 s, which is 15 frames.
        int framesToExit;  // 1 s clip: Attack1 leaves at its end, Attack2 (speed 2) at half of it
    } cases[] = {{"Attack1", 60}, {"Attack2", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Animator& a = MakeFighter();
        a.CrossFade(c.state, 0);
        // Looks one frame before and one frame after the exact moment, so rounding in the summed
        // frame times cannot decide the result.
        Frames(c.framesToExit - 1);
        EXPECT_EQ(a.currentStateName(), c.state);
        Frames(2);
        EXPECT_EQ(a.currentStateName(), "Idle");
        engine.DestroyImmediate(*fighter);
    }
}

// The fraction is of the clip being entered, not the one being left: a quarter of Reaction's 2 s
// is 0.5 s or 30 frames, the same as half of Attack1's 1 s.
TEST_F(AnimatorTest, CrossFadeLastsItsFractionOfTheDestinationClip) {
    struct Case {
        const char* state;
        float fraction;
        int frames;
    } cases[] = {
        {"Attack1", 0.5f, 30},    // 1 s clip
        {"Walk", 0.5f, 15},       // 0.5 s clip
        {"Reaction", 0.25f, 30},  // 2 s clip
        {"Dead", 0.1f, 6},        // no clip: counts as 1 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Animator& a = MakeFighter();
        Frames(1);
        a.CrossFade(c.state, c.fraction);
        EXPECT_TRUE(a.IsInTransition(0));
        // The destination counts as the current state from the start of the fade, not from its
        // end.
        EXPECT_EQ(a.currentStateName(), c.state);
        Frames(c.frames - 1);
        EXPECT_TRUE(a.IsInTransition(0));
        Frames(2);
        EXPECT_FALSE(a.IsInTransition(0));
        EXPECT_FALSE(a.IsInTransition(1));
        engine.DestroyImmediate(*fighter);
    }
}

TEST_F(AnimatorTest, CrossFadeOfZeroCutsAndAnUnknownStateIsLoggedAndIgnored) {
    Animator& a = MakeFighter();
    a.CrossFade("Walk", 0);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.currentStateHash(), Animator::StringToHash("Walk"));
    // Created after the valid cut, so that the single line expected below can only come from the
    // unknown state.
    BufferSink log;
    a.CrossFade("Nowhere", 0.25f);
    EXPECT_EQ(a.currentStateName(), "Walk");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("/Fighter"), std::string::npos);
}

// Halfway through, each property is a mix of both states: x is 0.5 * 0 + 0.5 * 2 = 1. Idle goes on
// playing while it fades out, so its y has reached 0.25 and counts half, 0.125. The hand is turned
// only by Walk and blends from its rest rotation, hence 45 of 90 degrees.
TEST_F(AnimatorTest, ACrossFadeBlendsTheLeftStateIntoTheNewOne) {
    Animator& a = MakeFighter();
    a.SetBool("walk", true);              // so that Walk stays
    a.CrossFade("Walk", 1.f);             // 0.5 s
    Frames(15);                           // weight 0.5
    EXPECT_NEAR(Arm().x, 1.f, 1e-4f);     // idle x 0, walk x 2
    EXPECT_NEAR(Arm().y, 0.125f, 1e-4f);  // idle rises 0..1 a second; weight 0.5 at 0.25 s
    const Vec3 handForward = fighter->Find("Arm/Hand")->transform().localRotation() * math::Forward;
    EXPECT_NEAR(math::SignedAngle(math::Forward, handForward, math::Up), 45.f, 1e-2f);  // rest to 90
    // Frame 31, one past the end of the fade, so Idle no longer contributes and y is back at 0.
    Frames(16);
    EXPECT_NEAR(Arm().x, 2.f, 1e-5f);
    EXPECT_NEAR(Arm().y, 0.f, 1e-5f);
}

TEST_F(AnimatorTest, TracksSampleEachPropertyAndSkipPathsTheRigLacks) {
    // Must exist before the rig is built, so that no message from binding the clips is missed.
    BufferSink log;
    Animator& a = MakeFighter();
    Frames(1);
    a.CrossFade("Reaction", 0);
    bool missingReported = false;
    // One and the same line has to name the clip, the path and the object; three separate lines
    // would not do.
    for (const auto& line : log.Take())
        missingReported |= line.find("anim/reaction.json") != std::string::npos &&
                           line.find("Missing/Bone") != std::string::npos &&
                           line.find("/Fighter") != std::string::npos;
    EXPECT_TRUE(missingReported);
    // A quarter of the way through. Reaction is not left meanwhile, because "power" still has its
    // default of 0.25.
    Frames(30);  // 0.5 s of a 2 s clip
    const auto& bar = *fighter->Find("Bar")->GetComponent<Image>();
    EXPECT_NEAR(bar.fillAmount, 0.75f, 1e-5f);
    EXPECT_NEAR(bar.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(bar.color.b, 0.25f, 1e-5f);
    EXPECT_NEAR(bar.color.a, 0.75f, 1e-5f);
    // Smooth key: 1 + 2 * smoothstep(0.25).
    EXPECT_NEAR(fighter->Find("Arm/Hand")->transform().localScale().x, 1.3125f, 1e-4f);
    EXPECT_TRUE(fighter->Find("Badge")->activeSelf());
    // Now just past 1 s; the badge is switched off somewhere between the two checks.
    Frames(31);
    EXPECT_FALSE(fighter->Find("Badge")->activeSelf());
}

// The half loop has to add to the full one: 2 + 1 = 3 units, where restarting from the clip's
// origin would leave 1. The clip's motion is turned by the object's yaw, so it shows on x and not
// on z.
TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhenApplied) {
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        Animator& a = MakeFighter("anim/stride.controller.json");
        a.applyRootMotion = apply;
        fighter->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // facing +X
        Frames(90);                                                // 1.5 loops, 2 units a loop
        const Vec3 p = fighter->transform().position();
        EXPECT_NEAR(p.x, apply ? 3.f : 0.f, 1e-3f);
        EXPECT_NEAR(p.z, 0.f, 1e-3f);
        engine.DestroyImmediate(*fighter);
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndFiresNothing) {
    Animator& a = MakeFighter();
    // Stops at 0.2 s, before Idle's ping at 0.5 s. The 120 frames below would pass that mark and
    // move the arm if the animator still ran.
    Frames(12);
    const Vec3 held = Arm();
    a.SetEnabled(false);
    // A trigger set while disabled is kept, and the first frame after enabling takes it.
    a.SetTrigger("attack");
    Frames(120);
    EXPECT_EQ(Arm(), held);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack1");
}

// Deactivating the object discards the state and the parameter values, unlike disabling the
// component, which keeps both.
TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaultStateAndParameterValues) {
    Animator& a = MakeFighter();
    a.SetInteger("attackId", 3);
    a.SetBool("walk", true);
    Frames(1);
    ASSERT_EQ(a.currentStateName(), "Walk");
    fighter->SetActive(false);
    Frames(5);
    fighter->SetActive(true);
    // Read before any frame runs, so the reset must already be done when SetActive returns.
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.GetInteger("attackId"), 1);
    EXPECT_FALSE(a.GetBool("walk"));
    Frames(31);
    EXPECT_EQ(recorder->Count("Ping 7"), 1u);  // the idle clip plays from its start again
}

TEST_F(AnimatorTest, AControllerChangeRebindsToTheNewController) {
    Animator& a = MakeFighter();
    Frames(1);
    // Assigned straight to the field with no call to announce it; the next frame has to notice the
    // change.
    a.controller = std::dynamic_pointer_cast<AnimatorController>(
        engine.content().LoadAsset("anim/stride.controller.json", AnimatorController::StaticType()));
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Stride");
    // The new controller has no bool of this name, so the write is dropped.
    a.SetBool("walk", true);
    EXPECT_FALSE(a.GetBool("walk"));
}

}  // namespace ff::test
