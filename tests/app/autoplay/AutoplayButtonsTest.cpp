// Pressing interface buttons as a player: which button the autoplay player goes for, where on the
// screen it presses, and that its pointer press, passed through the Input facade, lands on the
// button exactly once at the default headless screen size.
#include <gtest/gtest.h>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/ButtonFinder.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ff {
namespace {

// Takes the calls the game's panels take and writes down each one.
class PanelRecorder : public Component {
    FF_TYPE(PanelRecorder, Component)
public:
    // Buttons find their target by these names through FindOperation, so an operation left out
    // here could not be hooked up in MakeButton.
    static void Describe(TypeBuilder<PanelRecorder>& t) {
        t.Operation("IntroductionPanel", &PanelRecorder::IntroductionPanel);
        t.Operation("LevelCompletePanel", &PanelRecorder::LevelCompletePanel);
        t.Operation("OnLevelButtonClick", &PanelRecorder::OnLevelButtonClick);
        t.Operation("PlayBtn", &PanelRecorder::PlayBtn);
    }
    void IntroductionPanel(int code) { calls.push_back("IntroductionPanel " + std::to_string(code)); }
    void LevelCompletePanel(int code) { calls.push_back("LevelCompletePanel " + std::to_string(code)); }
    void OnLevelButtonClick(int level) { calls.push_back("OnLevelButtonClick " + std::to_string(level)); }
    void PlayBtn() { calls.push_back("PlayBtn"); }
    // In the order received, each as the name followed by a space and the code if there is one;
    // the tests compare these strings whole.
    std::vector<std::string> calls;
};
FF_REGISTER_TYPE(PanelRecorder)

PanelRecorder* Recorder() {
    // Looked up anew on each call, and not checked for null: the panels scene must be loaded.
    return Engine::Current().scenes().FindObject("/Panels")->GetComponent<PanelRecorder>();
}

// A button at `centre` (screen pixels, the canvas filling the default screen) whose click calls
// `operation` on the recorder, with `code` when it takes one.
Button& MakeButton(SceneObject& canvas, const std::string& name, Vec2 centre, const char* operation,
                   std::optional<int> code = std::nullopt) {
    SceneObject& o = canvas.CreateChild(name);
    auto& rect = o.AddComponent<RectTransform>();
    // Both anchors at the canvas's zero corner make the anchored position a plain offset from that
    // corner, and with the canvas as large as the screen that offset is in screen pixels.
    rect.anchorMin = rect.anchorMax = Vec2(0);
    rect.anchoredPosition = centre;
    rect.sizeDelta = Vec2(200, 80);
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    HookCall call;
    // Finds the recorder in the scene being built, so the Panels object must be created before the
    // first button.
    call.component = canvas.scene()->Find("Panels")->GetComponent<PanelRecorder>();
    call.operation = PanelRecorder::StaticType().FindOperation(operation);
    // PlayBtn takes no code, so its call is left without an argument.
    if (code)
        call.arg = *code;
    button.onClick.Add(call);
    return button;
}

class AutoplayButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same size as the canvas's reference resolution below, so canvas units and screen
        // pixels agree and the tests can compare press points with the centres given here.
        Screen::SetSize({1920, 1080});
        engine.scenes().RegisterScene("panels", [](Scene& scene) {
            scene.CreateObject("Panels").AddComponent<PanelRecorder>();
            SceneObject& canvas = scene.CreateObject("Canvas");
            auto& c = canvas.AddComponent<Canvas>();
            c.referenceResolution = Vec2(1920, 1080);
            MakeButton(canvas, "Start", {960, 300}, "IntroductionPanel", 1);
            MakeButton(canvas, "OtherCode", {500, 300}, "IntroductionPanel", 2);
            MakeButton(canvas, "Level2", {300, 800}, "OnLevelButtonClick", 2);
            MakeButton(canvas, "Level3", {700, 800}, "OnLevelButtonClick", 3);
            // The two buttons for after a win start hidden and the play button locked, so at first
            // only the briefing and level buttons can be pressed. Tests show or hide buttons to
            // move from one situation to another.
            MakeButton(canvas, "Next", {1500, 300}, "LevelCompletePanel", 3).object().SetActive(false);
            MakeButton(canvas, "NextLevel", {1500, 500}, "LevelCompletePanel", 4).object().SetActive(false);
            MakeButton(canvas, "Play", {1500, 800}, "PlayBtn").interactable = false;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("panels"));
    }
    // The path must exist, as the result is dereferenced unchecked. Hidden objects are found too,
    // which is how the tests bring back the buttons for after a win.
    SceneObject& Object(const std::string& path) { return *engine.scenes().FindObject(path); }

    Engine engine;
};

TEST_F(AutoplayButtonsTest, GoesForTheMostUrgentButtonThatAPressCanReach) {
    // The number is the stored level, which decides which level button counts. Level3 is showing
    // as well, so this result also fixes the order between the two kinds.
    auto found = ButtonFinder(3).Find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->purpose, ButtonView::Purpose::StartLevel) << "the level button comes after the briefing";
    EXPECT_EQ(found->screenPoint, Vec2(960, 300));

    Object("/Canvas/Next").SetActive(true);
    found = ButtonFinder(3).Find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->purpose, ButtonView::Purpose::NextAfterWin);
    EXPECT_EQ(found->screenPoint, Vec2(1500, 300));

    // With the win and briefing buttons gone, the search falls back to the level buttons and
    // passes over Level2, because its code is not 3.
    Object("/Canvas/Next").SetActive(false);
    Object("/Canvas/Start").SetActive(false);
    found = ButtonFinder(3).Find();
    ASSERT_TRUE(found) << "the stored level's button";
    EXPECT_EQ(found->purpose, ButtonView::Purpose::ChooseLevel);
    EXPECT_EQ(found->screenPoint, Vec2(700, 800));
    // Still showing are OtherCode, Level2, Level3 and the locked Play. None of them qualifies, so
    // the finder returns nothing rather than the nearest match.
    EXPECT_FALSE(ButtonFinder(5).Find()) << "no button for level 5, the other code and a locked play button";
}

TEST_F(AutoplayButtonsTest, AfterAWinItGoesOnToTheNextLevelRatherThanBackToTheLevels) {
    // Both buttons have the same purpose and differ only in their code, 3 for the level selection
    // and 4 for the next level, so the screen point is what tells them apart below.
    Object("/Canvas/Next").SetActive(true);
    Object("/Canvas/NextLevel").SetActive(true);
    auto found = ButtonFinder(3).Find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->purpose, ButtonView::Purpose::NextAfterWin);
    EXPECT_EQ(found->screenPoint, Vec2(1500, 500)) << "the next level, not the level selection";
}

TEST_F(AutoplayButtonsTest, AButtonUnderAnotherElementCannotBePressed) {
    SceneObject& cover = Object("/Canvas").CreateChild("Cover");
    auto& rect = cover.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2(0);
    rect.anchoredPosition = Vec2(960, 300);
    // Covers only the middle of the 200 by 80 button. That is enough, since the edges left free
    // are not offered as a press point.
    rect.sizeDelta = Vec2(40, 40);
    cover.AddComponent<Image>();
    const Button& start = *Object("/Canvas/Start").GetComponent<Button>();
    EXPECT_FALSE(ButtonFinder::PressPoint(start));
    // Calls looks at what the button is hooked to, not whether it can be reached, so the cover
    // makes no difference. Without a code, any call of that operation matches.
    EXPECT_TRUE(ButtonFinder::Calls(start, "IntroductionPanel", 1));
    EXPECT_FALSE(ButtonFinder::Calls(start, "IntroductionPanel", 2));
    EXPECT_TRUE(ButtonFinder::Calls(start, "IntroductionPanel"));
}

TEST_F(AutoplayButtonsTest, ThePointerPressLandsThroughTheInputFacadeOnce) {
    Autoplay& autoplay = Autoplay::Attach(engine);
    ASSERT_TRUE(engine.GetSystem<Input>());
    autoplay.SetEnabled(true);
    bool sawPointerDown = false;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        engine.Frame(1.0 / 60);
        // The pointer is down only for part of the run, so its state is gathered frame by frame;
        // looking once at the end could miss it.
        sawPointerDown = sawPointerDown || Input::Current()->pointerDown();
    }
    EXPECT_TRUE(sawPointerDown) << "the press went through the Input facade";
    // The recorder does not hide the briefing, so the button stays up for the full two seconds and
    // a repeated press would show as a second entry.
    EXPECT_EQ(Recorder()->calls, std::vector<std::string>{"IntroductionPanel 1"});
    EXPECT_EQ(autoplay.counters().buttonPresses, 1);
    EXPECT_EQ(Input::Current()->pointerPosition(), Vec2(960, 300));

    autoplay.SetEnabled(false);
    // Level buttons are still showing, so there is something left to press while autoplay is off.
    Object("/Canvas/Start").SetActive(false);
    for (int frame = 0; frame < 60 * 2; ++frame) engine.Frame(1.0 / 60);
    EXPECT_EQ(Recorder()->calls.size(), 1u) << "off, it presses nothing";
    EXPECT_FALSE(Input::Current()->pointerDown());
}

// A full-screen ad over the briefing: the player waits out its countdown (a rewarded ad's SKIP is
// not pressed, so the reward is earned), closes it, and only then starts the level.
TEST_F(AutoplayButtonsTest, AnAdIsWaitedOutThenClosedBeforeAnythingElse) {
    auto& services = engine.AddSystem<Services>(engine, ServiceSettings{});
    Autoplay& autoplay = Autoplay::Attach(engine);
    autoplay.SetEnabled(true);
    // Both kinds of ad run on the same engine and player, so the second round also shows that an
    // earlier ad and press do not upset the next.
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        // The previous round ended with a press of the start button, which would otherwise fail
        // the check that nothing under the ad is pressed.
        Recorder()->calls.clear();
        // The ad's callbacks hold references to these two, so they must live until the ad has
        // closed; the loop below runs until then or until its four seconds are up.
        bool earned = false;
        bool closed = false;
        AdOverlay::FullScreenAd ad;
        ad.label = rewarded ? "Rewarded ad" : "Interstitial ad";
        ad.seconds = 1.5;
        ad.rewarded = rewarded;
        ad.onEarned = [&] { earned = true; };
        ad.onClosed = [&] { closed = true; };
        services.overlay().Show(std::move(ad));
        double closedAfter = 0;
        for (int frame = 0; frame < 60 * 4 && !closed; ++frame) {
            engine.Frame(1.0 / 60);
            closedAfter += 1.0 / 60;
            // The check is lifted once the ad has closed, since from then on the briefing may be
            // pressed.
            EXPECT_TRUE(closed || Recorder()->calls.empty()) << "nothing under the ad is pressed";
        }
        ASSERT_TRUE(closed);
        EXPECT_GE(closedAfter, 1.5) << "closed only once its countdown was over";
        // Both kinds of ad get the onEarned callback, so this also shows that an interstitial does
        // not call it.
        EXPECT_EQ(earned, rewarded);
        // A person takes a moment between one press and the next.
        for (int frame = 0; frame < 60 * 4 && Recorder()->calls.empty(); ++frame) engine.Frame(1.0 / 60);
        // The wait stops at the first recorded call, so this tells which button was pressed first
        // after the ad.
        EXPECT_EQ(Recorder()->calls, std::vector<std::string>{"IntroductionPanel 1"});
    }
}

}  // namespace
}  // namespace ff
