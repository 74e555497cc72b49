/*
 * Runs a coin fly-in in a small canvas scene and checks its timing, its motion and its effect on
 * two labels. FlyCoins or FlyCoinsFrom starts a flight, the following frames reveal the pieces one
 * by one, the pieces gather at a centre and go on to the target, and the first landing changes the
 * label. The fixture loads the scene anew for each test and keeps pointers into it. Time passes
 * only through Frame, so a check made straight after a call sees what the call itself did.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/Effect.h"
#include "effects/EffectController.h"
#include "effects/MainTextEffect.h"
#include "effects/UiPlacement.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

constexpr int kPieces = 10;

// Builds a label that can roll up, with the Text and its MainTextEffect on one object. The text
// 1000 is the starting balance behind the expected sums, such as 1000 + 250 = 1250.
Text& Label(SceneObject& parent, const char* name, Vec2 at) {
    SceneObject& label = parent.CreateChild(name);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = Vec2(200, 60);
    Text& text = label.AddComponent<Text>();
    text.text = "1000";
    label.AddComponent<MainTextEffect>();
    return text;
}

// A canvas with the screen's coin label top right, a panel's own label and a fly-in of ten pieces
// laid out round its centre.
void BuildScreen(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Text& main = Label(canvas, "Coins", Vec2(800, 480));
    Label(canvas, "PanelCoins", Vec2(0, 300));
    SceneObject& root = canvas.CreateChild("FlyIn");
    root.AddComponent<RectTransform>().sizeDelta = Vec2(10, 10);
    auto& flyIn = root.AddComponent<EffectController>();
    // The landing point and both label fields refer to the same coin label, so a flight started
    // without a panel label rolls up the coin label itself.
    flyIn.target = main.object();
    flyIn.mainText = main;
    flyIn.effectText = main;
    for (int i = 0; i < kPieces; ++i) {
        SceneObject& piece = root.CreateChild("Coin" + std::to_string(i));
        // Pieces are authored off, so that Shown counts just those a flight has revealed.
        piece.SetActive(false);
        auto& rect = piece.AddComponent<RectTransform>();
        rect.sizeDelta = Vec2(40, 40);
        // The pieces stand ten units apart from x = -45 to x = 45, centred on the root. Piece 3
        // lies at 10 * 3 - 45 = -15, the offset expected back after a cut-off flight.
        rect.anchoredPosition = Vec2(10.0f * static_cast<float>(i) - 45, 30);
        auto& coin = piece.AddComponent<Effect>();
        coin._effectController = flyIn;
        coin.moveToZeroSpeed = 600;
        coin.moveToTargetSpeed = 3000;
        coin.isFirstEffect = i == 0;
        flyIn.effect.emplace_back(piece);
    }
    root.SetActive(false);
}

class EffectControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("screen", BuildScreen);
        ASSERT_TRUE(engine.scenes().LoadSceneNow("screen"));
        engine.Frame();
        flyIn = engine.scenes().FindObject("/Canvas/FlyIn")->GetComponent<EffectController>();
        main = engine.scenes().FindObject("/Canvas/Coins")->GetComponent<Text>();
        panel = engine.scenes().FindObject("/Canvas/PanelCoins")->GetComponent<Text>();
    }
    // Reads each piece's own active flag and not the root's, so pieces left on by an interrupted
    // flight are still counted.
    int Shown() const {
        int shown = 0;
        for (const auto& piece : flyIn->effect) shown += piece->activeSelf() ? 1 : 0;
        return shown;
    }
    Vec2 Offset(int i) const {
        return flyIn->effect[static_cast<size_t>(i)]->GetComponent<RectTransform>()->anchoredPosition;
    }

    // The pointers below are borrowed from the scene this engine holds, and SetUp looks them up
    // again for each test.
    Engine engine;
    EffectController* flyIn = nullptr;
    Text* main = nullptr;
    Text* panel = nullptr;
};

TEST_F(EffectControllerTest, RevealsAPieceAFrameAndSwitchesOffThreeSecondsAfterTheLast) {
    flyIn->totalCoins = 0;
    flyIn->FlyCoins(Vec2(300, 300), 50);
    EXPECT_EQ(Shown(), 0) << "the reveal waits for the next frame";
    for (int frame = 1; frame <= kPieces; ++frame) {
        engine.Frame();
        // A piece may already have landed; what counts is that none shows before its turn.
        EXPECT_LE(Shown(), frame);
    }
    // The last piece is due at frame 10, and three seconds at 60 frames a second add 180, so the
    // end falls near frame 190. The checks at frames 188 and 192 leave two frames of slack on
    // either side.
    for (int frame = 0; frame < 178; ++frame) engine.Frame();
    EXPECT_TRUE(flyIn->running());
    for (int frame = 0; frame < 4; ++frame) engine.Frame();
    EXPECT_FALSE(flyIn->running());
}

TEST_F(EffectControllerTest, TheFirstCoinToLandRollsTheLabelUpByTheReward) {
    flyIn->FlyCoinsFrom(panel->object(), 250);
    // Stops at the first change of the label. The cap of 60 frames turns a flight that never lands
    // into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 60 && main->text == "1000"; ++frame) engine.Frame();
    EXPECT_NE(main->text, "1000") << "the coins never landed";
    // Seventy frames are a little over a second, enough for the one-second roll-up to finish.
    for (int frame = 0; frame < 70; ++frame) engine.Frame();
    EXPECT_EQ(main->text, "1250");
    EXPECT_EQ(Shown(), 0);
}

TEST_F(EffectControllerTest, APanelLabelRollsUpAndTheMainLabelShowsTheStoredBalanceAtOnce) {
    // The stored balance already includes the reward. The main label therefore jumps to 1400,
    // while the panel label reaches the same number by adding 400 to its own 1000.
    engine.prefs().SetInt("cash", 1400);
    flyIn->FlyCoins(Vec2(960, 540), 400, panel);
    for (int frame = 0; frame < 60 && main->text == "1000"; ++frame) engine.Frame();
    // The loop ended on the first change, so any value between 1000 and 1400 here would mean that
    // the main label was rolling.
    EXPECT_EQ(main->text, "1400");
    for (int frame = 0; frame < 70; ++frame) engine.Frame();
    EXPECT_EQ(panel->text, "1400");
}

TEST_F(EffectControllerTest, PiecesGatherAtTheCentreThenFlyToTheTarget) {
    flyIn->FlyCoins(Vec2(200, 200), 10);
    // No piece shows during the call itself, so two frames pass before the start position is read.
    engine.Frame();
    engine.Frame();
    SceneObject& first = *flyIn->effect.front();
    const Vec2 start = ui::CentreOf(first);
    engine.Frame();
    const Vec2 gathering = ui::CentreOf(first);
    EXPECT_LT(glm::distance(gathering, Vec2(200, 200)), glm::distance(start, Vec2(200, 200)));
    bool landed = false;
    for (int frame = 0; frame < 120 && !landed; ++frame) {
        engine.Frame();
        landed = !first.activeSelf();
    }
    EXPECT_TRUE(landed);
}

TEST_F(EffectControllerTest, ASecondUseStartsFromTheAuthoredLayout) {
    const Vec2 authored = Offset(3);
    flyIn->FlyCoins(Vec2(300, 300), 10);
    // Twenty frames are enough to reveal piece 3 and move it. The 200 after that run past the end
    // of the flight, so the second call meets one that has finished.
    for (int frame = 0; frame < 20; ++frame) engine.Frame();
    EXPECT_NE(Offset(3), authored);
    for (int frame = 0; frame < 200; ++frame) engine.Frame();
    ASSERT_FALSE(flyIn->running());
    flyIn->FlyCoins(Vec2(300, 300), 10);
    // No frame has run since the call, so FlyCoins itself must have put the layout back.
    EXPECT_EQ(Offset(3), authored);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(EffectControllerTest, AFlightCutOffByTheRootGoingOffRestartsFromNothingAndNeverRollsUp) {
    flyIn->FlyCoins(Vec2(300, 300), 10);
    for (int frame = 0; frame < 5; ++frame) engine.Frame();
    ASSERT_GT(Shown(), 0);
    flyIn->object().SetActive(false);
    for (int frame = 0; frame < 120; ++frame) engine.Frame();
    EXPECT_EQ(main->text, "1000") << "no coin landed while the fly-in was off";
    // The new call must both hide the pieces that were left on and restore their places before the
    // next frame runs.
    flyIn->FlyCoins(Vec2(300, 300), 10);
    EXPECT_EQ(Shown(), 0) << "pieces left on by the cut-off flight wait for their turn";
    EXPECT_EQ(Offset(3), Vec2(-15, 30));
}

}  // namespace
}  // namespace ff
