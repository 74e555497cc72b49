/*
 * Runs the main menu against an engine with a small hand-built scene and checks what its buttons
 * and sliders do to stored preferences, volumes, labels, scene changes and links. Tests that need
 * stored values write them first, then call Open, which loads the menu and steps one frame so that
 * its start-up work has run. Sound volume goes through the global AudioListener, while music
 * volume sits on the source held by SoundManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuManger.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ExternalLink.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// The main menu with its sliders authored at sound 0.7 and music 0.4.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener volume is static and outlives the engine, so it is reset here and again in
        // TearDown to keep one test's setting out of the next.
        AudioListener::volume = 1;
        engine.scenes().RegisterScene("1_MainMenu", [](Scene& scene) {
            SceneObject& sound = scene.CreateObject("Sound");
            auto& music = sound.AddComponent<AudioSource>();
            music.playOnAwake = false;
            sound.AddComponent<SoundManager>().audioSource = &music;
            SceneObject& menuObject = scene.CreateObject("Menu");
            auto& menu = menuObject.AddComponent<MenuManger>();
            menu.soundSlider = &menuObject.CreateChild("SoundSlider").AddComponent<Slider>();
            menu.musicSlider = &menuObject.CreateChild("MusicSlider").AddComponent<Slider>();
            // These positions are set before the menu starts, since they are what a first start
            // stores as the defaults.
            menu.soundSlider->SetValue(0.7f);
            menu.musicSlider->SetValue(0.4f);
            menu.coinTxt = &menuObject.CreateChild("Coins").AddComponent<Text>();
            menu.storePanelCoinTxt = &menuObject.CreateChild("StoreCoins").AddComponent<Text>();
            menu.moreGamesLink = "https://example.org/games";
            menu.privacyPolicyLink = "javascript:alert(1)";
        });
        engine.scenes().RegisterScene("3_LevelSelection", [](Scene&) {});
    }
    void TearDown() override { AudioListener::volume = 1; }
    void Open() {
        ASSERT_TRUE(engine.scenes().LoadSceneNow("1_MainMenu"));
        engine.Frame();
        // Fetched again after every load, because a reload runs the builder again and makes a new
        // menu.
        menu = MenuManger::Instance;
    }
    float MusicVolume() { return SoundManager::Instance->audioSource->volume; }
    Engine engine;
    MenuManger* menu = nullptr;
};

TEST_F(MenuTest, FirstStartStoresTheAuthoredSliderPositionsAndAppliesThem) {
    Open();
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("sound"), 0.7f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("music"), 0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.7f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
}

TEST_F(MenuTest, StoredSettingsMoveTheSlidersButOneMissingKeyRewritesBoth) {
    engine.prefs().SetFloat("sound", 0.2f);
    engine.prefs().SetFloat("music", 0.9f);
    Open();
    EXPECT_FLOAT_EQ(menu->soundSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.9f);
    // The stored sound value of 0.2 is still there, yet with the music key gone the reload writes
    // both keys from the authored sliders, so sound goes back to 0.7.
    engine.prefs().DeleteKey("music");
    Open();
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("sound"), 0.7f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("music"), 0.4f);
}

TEST_F(MenuTest, TheSettingsCodesApplyAndStoreEachSliderAlone) {
    Open();
    menu->soundSlider->SetValue(0);
    // Code 1 handles sound only, so the music volume stays at 0.4; code 2 below does the reverse
    // and leaves the listener at 0.
    menu->SettingsPanel(1);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("sound"), 0);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    menu->musicSlider->SetValue(0.8f);
    menu->SettingsPanel(2);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("music"), 0.8f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0);
    // A code that is neither slider's leaves the stored music value as it was.
    menu->SettingsPanel(9);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("music"), 0.8f);
}

TEST_F(MenuTest, OnlyExitCodeOneQuits) {
    Open();
    menu->ExitPanel(0);
    menu->ExitPanel(2);
    EXPECT_FALSE(engine.quitRequested());
    menu->ExitPanel(1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, CoinLabelsFollowTheBalanceAndPlayWaitsForItsFade) {
    engine.prefs().SetInt("cash", 5000);
    Open();
    EXPECT_EQ(menu->coinTxt->text, "5000");
    engine.prefs().SetInt("cash", 15000);
    menu->UpdateCoinsTxts();
    EXPECT_EQ(menu->storePanelCoinTxt->text, "15000");
    menu->PlayBtn();
    engine.Frame();
    // PlayBtn alone does not change the scene; the switch happens on the frame after ActivateScene
    // is called.
    EXPECT_EQ(engine.scenes().activeSceneName(), "1_MainMenu");
    menu->ActivateScene();
    engine.Frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "3_LevelSelection");
}

TEST_F(MenuTest, TheStoreOpensOnTheBalanceWonSinceTheMenuOpened) {
    engine.prefs().SetInt("cash", 200);
    Open();
    engine.prefs().SetInt("cash", 1200);  // a spin collected while the menu was up
    // Sets the label apart from the balance, so the store panel can only show 1200 by reading the
    // preference and not by copying this text.
    menu->coinTxt->text = "700";          // the menu's label still rolling up
    menu->StoreButton();
    EXPECT_EQ(menu->storePanelCoinTxt->text, "1200");
    EXPECT_EQ(menu->coinTxt->text, "700") << "the roll-up is left to finish";
}

TEST_F(MenuTest, OnlyWebLinksAreOpened) {
    std::vector<std::string> opened;
    // The opener records each address instead of launching anything, and returning true reports
    // success.
    ExternalLink::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Open();
    menu->MoreGames();
    menu->PrivacyPolicy();
    menu->RateUs();
    // Of the three buttons only the https address gets through; the javascript: one is dropped and
    // RateUs adds no entry in this scene.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/games"}));
    // The opener is static and captures a local vector by reference, so it must be cleared before
    // that vector goes out of scope.
    ExternalLink::SetOpener(nullptr);
}

}  // namespace
}  // namespace ff
