/*
 * Checks two number animations on one label: a count-up that follows a curve to a set value, and a
 * roll-up that adds a reward to the number already shown. Both write the same Text, so a test
 * starts just one of them, and the count-up loads disabled to stay out of the roll-up tests. Time
 * passes through Seconds, which steps whole frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/MainTextEffect.h"
#include "effects/NumberEffect.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// One label carrying a count-up and a roll-up, loaded with the count-up disabled as the win
// panel authors it.
class LabelEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("panel", [](Scene& scene) {
            SceneObject& label = scene.CreateObject("Label");
            label.AddComponent<Text>().text = "1200";
            label.AddComponent<NumberEffect>().SetEnabled(false);
            label.AddComponent<MainTextEffect>();
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("panel"));
        engine.Frame();
        label = engine.scenes().FindObject("/Label");
        text = label->GetComponent<Text>();
        count = label->GetComponent<NumberEffect>();
        roll = label->GetComponent<MainTextEffect>();
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.45 s gives 27 frames and 1.1 s
        // gives 66. A plain cast would lose a frame whenever the product came out just under a
        // whole number.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }
    Engine engine;
    SceneObject* label = nullptr;
    Text* text = nullptr;
    NumberEffect* count = nullptr;
    MainTextEffect* roll = nullptr;
};

TEST_F(LabelEffectsTest, ACountUpWaitsItsDelayInRealTimeThenCountsToItsValue) {
    text->text = "untouched";
    count->value = 537;
    count->delay = 0.5f;
    count->SetEnabled(true);
    // A scale of 0 stops scaled time, so a delay that still runs out must be measured in real
    // time. The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
    engine.clock().SetTimeScale(0);
    Seconds(0.45);
    EXPECT_EQ(text->text, "untouched");
    EXPECT_FALSE(count->counting());
    Seconds(0.1);
    EXPECT_TRUE(count->counting());
    engine.clock().SetTimeScale(1);
    Seconds(0.5);
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 537);
    Seconds(1);
    EXPECT_EQ(text->text, "537");
}

TEST_F(LabelEffectsTest, ACountUpShowsTheCurveRoundedDown) {
    // The curve falls from 99.9 to 99, so after two frames it is still close to 99.9. Rounding to
    // the nearest number would show 100 there.
    count->curve = ValueCurve({CurveKey{0, 99.9f, 0, 0}, CurveKey{1, 0, 0, 0}});
    count->value = 99;  // replaces the second key; the first stays at 99.9
    count->SetEnabled(true);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(text->text, "99");
}

TEST_F(LabelEffectsTest, DeactivatingClearsTheLabelAndTheNextActivationCountsAgain) {
    count->value = 40;
    count->SetEnabled(true);
    Seconds(2);
    EXPECT_EQ(text->text, "40");
    label->SetActive(false);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(count->counting());
    label->SetActive(true);
    engine.Frame();
    engine.Frame();
    // A count that resumed at its finished value would show 40. The label must also hold a number
    // again by now, since std::stoi throws on empty text.
    EXPECT_LT(std::stoi(text->text), 40);
}

TEST_F(LabelEffectsTest, DisablingDuringTheDelayStopsTheCountFromStartingLater) {
    count->delay = 1;
    count->SetEnabled(true);
    count->SetEnabled(false);
    // Two seconds outlast the one-second delay, so a start left pending would have come due by
    // then.
    Seconds(2);
    EXPECT_FALSE(count->counting());
}

TEST_F(LabelEffectsTest, ARollUpEndsOnTheSumAfterOneSecond) {
    roll->coinValue = 300;
    roll->DoEffect();
    Seconds(0.5);
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 1200);
    EXPECT_LT(halfway, 1500);
    Seconds(0.6);
    EXPECT_EQ(text->text, "1500");
}

TEST_F(LabelEffectsTest, ASecondRollUpStartedHalfwayEndsOnBothRewardsAdded) {
    roll->coinValue = 500;
    roll->DoEffect();
    Seconds(0.5);
    roll->coinValue = 100;
    // The second reward must be added to the first roll-up's target and not to the number on
    // display: 1200 + 500 = 1700, then 1700 + 100 = 1800.
    roll->DoEffect();
    EXPECT_LT(std::stoi(text->text), 1700) << "still rolling when the second reward lands";
    Seconds(1.1);
    EXPECT_EQ(text->text, "1800");
}

TEST_F(LabelEffectsTest, ARollUpOnALabelWithoutANumberStartsFromZero) {
    // "12 coins" counts as no number at all: the result is 75, not 87, so leading digits are not
    // picked out.
    for (const char* shown : {"", "lots", "12 coins"}) {
        text->text = shown;
        roll->coinValue = 75;
        roll->DoEffect();
        Seconds(1.1);
        EXPECT_EQ(text->text, "75") << '"' << shown << '"';
    }
}

TEST_F(LabelEffectsTest, ARollUpNearTheLargestBalanceEndsExactlyOnItAndNeverWraps) {
    // The start is only 647 below 2147483647, the largest 32-bit int, so adding 5000 must stop at
    // that limit.
    text->text = "2147483000";
    roll->coinValue = 5000;
    roll->DoEffect();
    Seconds(1.1);
    EXPECT_EQ(text->text, "2147483647");
}

}  // namespace
}  // namespace ff
