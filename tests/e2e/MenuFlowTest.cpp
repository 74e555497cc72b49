// The menu scenes as authored in the game's content, played through the automation driver: the
// wiring of buttons, sliders and fades to the menu code is what these catch.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "menus/Loading.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ExternalLink.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

constexpr std::string_view kMainMenu = "1_MainMenu";
constexpr std::string_view kLevelSelection = "3_LevelSelection";
constexpr std::string_view kLoading = "4_Loading";
constexpr std::string_view kLevels = "5_Levels";
constexpr std::string_view kSoundSlider = "/Canvas/SettingsPanel/Window/SoundSlider:Slider";
constexpr std::string_view kMusicSlider = "/Canvas/SettingsPanel/Window/MusicSlider:Slider";

// The game's engine over its own content, with the systems the app runs (before any driver adds
// its input).
struct GameEngine {
    // AddEngineSystems needs a finished engine, so it runs in the constructor body. Holding both
    // in one struct means the fixture's driver, declared after it, is built over an engine that
    // already has its systems.
    GameEngine() { AddEngineSystems(engine); }
    Engine engine;
};

// The game with a driver on top; links are recorded, never opened.
class MenuFlowTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // The base class is built before the driver member, so here it can only be handed the
    // reference. Calls through it have to wait for the constructor body, when every member exists.
    MenuFlowTest() : DriverCalls(driver) {
        // The listener's volume is static and would otherwise carry over from the test that ran
        // before.
        AudioListener::volume = 1;
        ExternalLink::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The level scene is authored elsewhere; the flow only needs a scene of that name.
        if (!engine.scenes().SceneExists(kLevels))
            engine.scenes().RegisterScene(std::string(kLevels), [](Scene&) {});
    }
    // The opener captured this fixture's address and is set globally, so it must be removed before
    // the fixture goes.
    ~MenuFlowTest() override { ExternalLink::SetOpener(nullptr); }

    // With no active scene the name is empty, which matches none of the scene names compared
    // against it.
    std::string ActiveScene() const {
        const Scene* scene = engine.scenes().active();
        return scene ? scene->name() : "";
    }
    // Steps frames until `name` is the active scene; false after `limitSeconds` of frames.
    bool StepUntilScene(std::string_view name, double limitSeconds = 5) {
        // The limit is turned into frames at sixty a second: 0.3 allows 18 steps, the default 5
        // allows 300. Checking before stepping means a scene that is already active costs no
        // frame.
        for (int frame = 0; frame < limitSeconds * 60; ++frame) {
            if (ActiveScene() == name)
                return true;
            Ok("step");
        }
        // The loop looks before each step, so a change made by the very last step is only seen
        // here.
        return ActiveScene() == name;
    }

    // Declaration order matters: the reference binds to the engine inside game, and the driver is
    // built on that reference. Destruction runs the other way, so the driver goes before its
    // engine.
    GameEngine game;
    Engine& engine = game.engine;
    Driver driver{engine};
    std::vector<std::string> opened;
};

TEST_F(MenuFlowTest, FreshInstallShowsNoCoinsAndSeedsTheVolumesFromTheSliders) {
    Ok("scene 1_MainMenu");
    EXPECT_EQ(Value("get /Canvas/CoinBadge/Amount:Text text"), "0");
    EXPECT_EQ(Value("get /Canvas/StorePanel/Window/CoinBadge/Amount:Text text"), "0");
    // Nothing was stored beforehand, so these values can only be in the preferences because
    // loading the menu wrote the sliders' authored positions there. Sound then reaches the
    // listener, and music the sound manager's own source.
    EXPECT_FLOAT_EQ(Value("prefs get sound").get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(Value("prefs get music").get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.8f);
    EXPECT_FLOAT_EQ(Value("get @SoundManager audioSource.volume").get<float>(), 0.6f);
    EXPECT_TRUE(Active("/Canvas/BlackOut")) << "the cover is up on the first frame";
    Ok("wait 0.3");
    EXPECT_FALSE(Active("/Canvas/BlackOut")) << "the cover lifts within a menu transition's time";
}

// Every screen's opening cover lifts quickly: a menu change is over in under half a second.
TEST_F(MenuFlowTest, EveryScreensOpeningFadeIsOverWellWithinHalfASecond) {
    // The 5_Levels entry relies on the authored level. The empty scene that the constructor
    // registers when none exists has no canvas, and so no cover to check.
    for (const char* scene : {"1_MainMenu", "3_LevelSelection", "4_Loading", "5_Levels"}) {
        SCOPED_TRACE(scene);
        Ok(std::string("scene ") + scene);
        EXPECT_TRUE(Active("/Canvas/BlackOut"));
        Ok("wait 0.3");
        EXPECT_FALSE(Active("/Canvas/BlackOut"));
    }
}

TEST_F(MenuFlowTest, StoredSettingsAndCoinsWinOverTheAuthoredOnes) {
    // The preferences are written before the scene loads because the menu takes its values from
    // them while starting. All three differ from the fresh values of 0.8, 0.6 and 0, so a menu
    // that ignored the store would show up.
    Ok("prefs set sound float 0.25");
    Ok("prefs set music float 0.1");
    Ok("prefs set cash int 1250");
    Ok("scene 1_MainMenu");
    EXPECT_FLOAT_EQ(Value(std::string("get ") + std::string(kSoundSlider) + " value").get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(Value(std::string("get ") + std::string(kMusicSlider) + " value").get<float>(), 0.1f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.25f);
    EXPECT_EQ(Value("get /Canvas/CoinBadge/Amount:Text text"), "1250");
    EXPECT_EQ(Value("get /Canvas/StorePanel/Window/CoinBadge/Amount:Text text"), "1250");
}

TEST_F(MenuFlowTest, PlayHoldsLevelSelectionBackUntilItsFadeHasCoveredTheScreen) {
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/PlayButton");
    EXPECT_TRUE(Active("/Canvas/PlayFade"));
    Ok("wait 0.1");
    EXPECT_EQ(ActiveScene(), kMainMenu) << "the fade is still running";
    // With the 0.1 seconds already waited, the 18 steps allowed here put the whole fade at about
    // 0.4 seconds at most.
    EXPECT_TRUE(StepUntilScene(kLevelSelection, 0.3)) << "the fade out takes under half a second";
    // The searched name has to match the object's spelling in the scene exactly, since a check for
    // absence passes with any other spelling.
    EXPECT_EQ(Value("tree").dump().find("MenuManger"), std::string::npos) << "the menu is gone";
}

TEST_F(MenuFlowTest, SlidersSetTheVolumesAndStoreThem) {
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/SettingsButton");
    ASSERT_TRUE(Active("/Canvas/SettingsPanel"));
    // Setting the value through the driver must run the slider's change handler: the listener and
    // the stored preference are both read straight afterwards, with no step or wait between.
    Ok(std::string("set ") + std::string(kSoundSlider) + " value 0.3");
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
    EXPECT_FLOAT_EQ(Value("prefs get sound").get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(Value("prefs get music").get<float>(), 0.6f) << "the sound slider leaves the music alone";
    Ok(std::string("set ") + std::string(kMusicSlider) + " value 0.2");
    EXPECT_FLOAT_EQ(Value("get @SoundManager audioSource.volume").get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(Value("prefs get music").get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f) << "the music slider leaves the listener alone";
    Ok("click /Canvas/SettingsPanel/Window/CloseButton");
    EXPECT_FALSE(Active("/Canvas/SettingsPanel"));
}

TEST_F(MenuFlowTest, ExitPanelStaysOrQuits) {
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/ExitButton");
    ASSERT_TRUE(Active("/Canvas/ExitPanel"));
    Ok("click /Canvas/ExitPanel/Window/NoButton");
    EXPECT_FALSE(Active("/Canvas/ExitPanel"));
    // Quitting is read as a request on the engine, so the test can go on after it. The No answer
    // has to leave it unset, otherwise the later check on Yes would prove nothing.
    EXPECT_FALSE(engine.quitRequested());
    Ok("click /Canvas/ExitButton");
    Ok("click /Canvas/ExitPanel/Window/YesButton");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuFlowTest, StorePanelOpensAndCloses) {
    Ok("scene 1_MainMenu");
    EXPECT_FALSE(Active("/Canvas/StorePanel"));
    Ok("click /Canvas/StoreButton");
    EXPECT_TRUE(Active("/Canvas/StorePanel"));
    Ok("click /Canvas/StorePanel/Window/BackButton");
    EXPECT_FALSE(Active("/Canvas/StorePanel"));
}

TEST_F(MenuFlowTest, LinkButtonsOpenTheirOwnLinks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"MoreGamesButton", "https://example.com/fistfall/more-games"},
        {"RateUsButton", "https://example.com/fistfall/rate-us"},
        {"PrivacyButton", "https://example.com/fistfall/privacy-policy"},
    };
    Ok("scene 1_MainMenu");
    for (const auto& [button, url] : cases) {
        // Clearing the record for each button makes the comparison exact: a button that opens
        // nothing, the wrong link or two links fails on its own row.
        opened.clear();
        Ok("click /Canvas/Links/" + button);
        EXPECT_EQ(opened, std::vector<std::string>{url}) << button;
    }
}

TEST_F(MenuFlowTest, FreshInstallUnlocksOnlyTheFirstLevel) {
    Ok("scene 3_LevelSelection");
    EXPECT_EQ(Value("get /Canvas/CoinBadge/Amount:Text text"), "0");
    EXPECT_EQ(Value("get /Canvas/Strip/Content/Level1:Button interactable"), true);
    EXPECT_FALSE(Active("/Canvas/Strip/Content/Level1/Lock"));
    for (int level = 2; level <= 10; ++level) {
        const std::string path = "/Canvas/Strip/Content/Level" + std::to_string(level);
        EXPECT_TRUE(Active(path + "/Lock")) << level;
        // The driver refuses to click a button that isn't interactable and answers with an error,
        // so a lock has to disable the button as well as show its picture.
        EXPECT_NE(Error("click " + path).find("not interactable"), std::string::npos) << level;
    }
    EXPECT_EQ(ActiveScene(), kLevelSelection);
}

TEST_F(MenuFlowTest, EachLevelButtonChoosesItsOwnLevel) {
    // The unlock keys count from zero while the buttons count from one, so level0 to level9 open
    // Level1 to Level10. The chosen level is stored under the plain key level, counted from one.
    for (int index = 0; index < 10; ++index) Ok("prefs set level" + std::to_string(index) + " int 1");
    for (int level = 1; level <= 10; ++level) {
        // The scene is loaded afresh for each button because a click already starts the move to
        // the next screen.
        Ok("scene 3_LevelSelection");
        Ok("click /Canvas/Strip/Content/Level" + std::to_string(level));
        EXPECT_EQ(Value("prefs get level"), level);
    }
}

TEST_F(MenuFlowTest, ScrollsTowardsTheNewestUnlockedLevel) {
    for (int index = 0; index < 10; ++index) Ok("prefs set level" + std::to_string(index) + " int 1");
    Ok("scene 3_LevelSelection");
    Ok("wait 3");
    const float value = Value("get /Canvas/Scrollbar:Scrollbar value").get<float>();
    // The scrollbar runs towards 1 at the far end, so with all ten levels unlocked it should
    // settle above 0.9, and Move should have dropped back to false by then.
    EXPECT_GT(value, 0.9f) << "level 10 is at the end of the strip";
    EXPECT_EQ(Value("get /LevelSelection:LevelSelection Move"), false);
}

TEST_F(MenuFlowTest, FirstLevelGoesThroughTheLoadingScreenToTheLevel) {
    Ok("scene 3_LevelSelection");
    Ok("click /Canvas/Strip/Content/Level1");
    EXPECT_EQ(Value("prefs get level"), 1);
    EXPECT_TRUE(Active("/Canvas/BlackIn"));
    ASSERT_TRUE(StepUntilScene(kLoading, 1));
    // The window is open only after an interstitial was asked for, so it shows the request even
    // when no advert network is there to answer.
    ASSERT_NE(AdManager::instance, nullptr);
    EXPECT_TRUE(AdManager::instance->interstitialWindowOpen()) << "entering a level asks for an interstitial";
    Ok("wait 0.75");
    const std::string percent = Value("get /Canvas/Percent:Text text").get<std::string>();
    ASSERT_FALSE(percent.empty());
    EXPECT_EQ(percent.back(), '%');
    // The text is digits followed by a percent sign, and stoi stops at the sign: 45% reads as 45.
    // The wide range from 20 to 80 checks that the bar is under way without fixing its exact pace.
    const int shown = std::stoi(percent);
    EXPECT_GT(shown, 20) << percent;
    EXPECT_LT(shown, 80) << percent;
    EXPECT_EQ(ActiveScene(), kLoading) << "held back until the bar is full";
    ASSERT_TRUE(StepUntilScene(kLevels, 2));
}

TEST_F(MenuFlowTest, BackReturnsToTheMainMenuWithoutAnInterstitial) {
    Ok("scene 3_LevelSelection");
    Ok("click /Canvas/BackButton");
    EXPECT_TRUE(Active("/Canvas/BlackInBack"));
    ASSERT_TRUE(StepUntilScene(kMainMenu, 2));
    ASSERT_NE(AdManager::instance, nullptr);
    // The counterpart of the check after choosing a level: going back passes through a fade too,
    // but must not start the pacing window.
    EXPECT_FALSE(AdManager::instance->interstitialWindowOpen());
}

TEST_F(MenuFlowTest, MenuScenesBindEveryAnimatedPathWithoutComplaint) {
    // The loop enters the loading screen directly instead of through a level button, so its
    // destination is set by hand.
    Loading::Scene = std::string(kLevels);
    for (std::string_view name : {kMainMenu, kLevelSelection, kLoading}) {
        // A new sink for each scene, in place before the load, catches messages from loading as
        // well as from the animations, and keeps one scene's lines out of the next one's result.
        BufferSink log;
        Ok("scene " + std::string(name));
        Ok("wait 0.6");
        EXPECT_EQ(log.Take(), std::vector<std::string>{}) << name;
    }
}

}  // namespace
}  // namespace ff
