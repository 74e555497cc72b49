/*
 * Checks how the level selection screen turns stored progress into unlocked tiles, star texts and
 * a scroll target, and how a click leaves through the loading screen. The builder makes a small
 * scene of ten locked tiles in code, and the number of scroll positions varies by test. Progress
 * goes into the preferences first, then Open loads the scene, runs a frame and finds the
 * LevelSelection component that the checks read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "menus/LevelButtonData.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// Ten locked level buttons, a scroll bar, and `positions` scroll positions (0, 0.1, 0.2, ...).
void BuildSelection(Scene& scene, size_t positions) {
    SceneObject& root = scene.CreateObject("Selection");
    auto& selection = root.AddComponent<LevelSelection>();
    selection.scrollbar = &root.CreateChild("Scrollbar").AddComponent<Scrollbar>();
    selection.coinText = &root.CreateChild("Coins").AddComponent<Text>();
    for (int i = 0; i < 10; ++i) {
        SceneObject& button = root.CreateChild("Level" + std::to_string(i + 1));
        auto& data = button.AddComponent<LevelButtonData>();
        data.button = &button.AddComponent<Button>();
        // Every tile starts locked, so an open one was unlocked by the screen from the
        // preferences.
        data.button->interactable = false;
        data.lockImg = &button.CreateChild("Lock");
        data.starsText = &button.CreateChild("Stars").AddComponent<Text>();
        selection.levelButtons.emplace_back(data);
    }
    for (size_t i = 0; i < positions; ++i) selection.scrollbarValues.push_back(0.1f * static_cast<float>(i));
    SceneObject& fade = root.CreateChild("BlackIn");
    // Hidden at first, so the click test can see that the fade was switched on.
    fade.SetActive(false);
    selection.blackIn = fade;
}

class LevelSelectionTest : public ::testing::Test {
protected:
    // Eleven positions cover the highest scroll target: ten open levels give 10, which is the
    // eleventh entry.
    void Open(size_t positions = 11) {
        engine.scenes().RegisterScene("3_LevelSelection",
                                      [positions](Scene& scene) { BuildSelection(scene, positions); });
        // An empty scene is enough here, as the test only asks which scene is active.
        engine.scenes().RegisterScene("4_Loading", [](Scene&) {});
        ASSERT_TRUE(engine.scenes().LoadSceneNow("3_LevelSelection"));
        engine.Frame();
        selection = engine.scenes().FindObject("/Selection")->GetComponent<LevelSelection>();
    }
    // Returns the indices of the open tiles in ascending order, and checks on the way that each
    // lock image shows exactly when its button is closed.
    std::vector<int> Unlocked() {
        std::vector<int> unlocked;
        for (size_t i = 0; i < selection->levelButtons.size(); ++i) {
            auto& data = *selection->levelButtons[i];
            const bool open = data.button->interactable;
            EXPECT_EQ(open, !data.lockImg->activeSelf()) << "button " << i;
            if (open)
                unlocked.push_back(static_cast<int>(i));
        }
        return unlocked;
    }
    Engine engine;
    LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, UnlocksExactlyTheButtonsWhoseKeysHoldOne) {
    struct Case {
        const char* name;
        std::map<int, int> keys;
        std::vector<int> unlocked;
        int scrollTo;
    };
    // The scroll target is one past the highest open level, gaps included: {0, 5} gives 6. A key
    // holding 2 opens nothing, so that case behaves like a fresh install.
    const std::vector<Case> cases = {
        {"fresh install", {}, {0}, 1},
        {"three levels won", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {0, 1, 2, 3}, 4},
        {"a gap", {{0, 1}, {5, 1}}, {0, 5}, 6},
        {"a key holding 2", {{0, 1}, {1, 2}}, {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preference store, so keys left by the previous case must go before
        // the new ones are written.
        for (int i = 0; i < 10; ++i) engine.prefs().DeleteKey("level" + std::to_string(i));
        for (auto [index, value] : c.keys) engine.prefs().SetInt("level" + std::to_string(index), value);
        Open();
        // Holds even for the fresh install, where no key was set: opening the screen unlocks the
        // first level.
        EXPECT_EQ(engine.prefs().GetInt("level0"), 1);
        EXPECT_EQ(Unlocked(), c.unlocked);
        EXPECT_EQ(selection->currentLevel(), c.scrollTo);
    }
}

TEST_F(LevelSelectionTest, ScrollsTowardTheNewestLevelAndStopsWithinATenth) {
    for (int i = 0; i < 4; ++i) engine.prefs().SetInt("level" + std::to_string(i), 1);
    Open();
    // Four open levels give target index 4, and position 4 is 0.4.
    const float target = 0.4f;
    // Move answers true while the bar still travels; the 600 frames bound the loop if it never
    // arrives.
    for (int i = 0; i < 600 && selection->Move(); ++i) engine.Frame();
    EXPECT_FALSE(selection->Move());
    const float value = selection->scrollbar->value();
    EXPECT_LT(std::fabs(value - target), 0.1f);
    // Together with the check above, the bar has to rest between 0.09 and 0.1 away from its
    // target.
    EXPECT_GT(std::fabs(value - target), 0.09f) << "the bar is not snapped to the target";
}

TEST_F(LevelSelectionTest, TooFewScrollPositionsScrollToTheLastOne) {
    for (int i = 0; i < 10; ++i) engine.prefs().SetInt("level" + std::to_string(i), 1);
    // Only positions 0 to 0.3 exist while the target index is 10, so the scroll must use the last
    // entry and not read past the end.
    Open(4);
    EXPECT_EQ(selection->currentLevel(), 10);
    for (int i = 0; i < 600 && selection->Move(); ++i) engine.Frame();
    EXPECT_LT(std::fabs(selection->scrollbar->value() - 0.3f), 0.1f);
}

TEST_F(LevelSelectionTest, ALevelButtonStoresItsNumberAndLeavesThroughTheLoadingScreen) {
    engine.prefs().SetInt("cash", 75);
    Open();
    EXPECT_EQ(engine.scenes().FindObject("/Selection/Coins")->GetComponent<Text>()->text, "75");
    selection->OnLevelButtonClick(3);
    // The chosen number goes under "level" without a suffix, apart from the "level0" to "level9"
    // keys that hold the unlocks.
    EXPECT_EQ(engine.prefs().GetInt("level"), 3);
    EXPECT_EQ(Loading::Scene, "5_Levels");
    EXPECT_TRUE(engine.scenes().FindObject("/Selection/BlackIn")->activeInHierarchy());
    // A frame passes to show that the click alone does not change the scene; that waits for
    // ActivateScene, and the next frame completes it.
    engine.Frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "3_LevelSelection");
    selection->ActivateScene();
    engine.Frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "4_Loading");
}

TEST_F(LevelSelectionTest, UnlockedTilesShowTheBestStarsWonInTheirLevel) {
    engine.prefs().SetInt("level1", 1);
    engine.prefs().SetInt("level2", 1);
    // Star keys count from 1 and unlock keys from 0: stars1 belongs to tile 0, while level1 opens
    // tile 1. So stars5 is meant for tile 4, which is locked here.
    engine.prefs().SetInt("stars1", 3);
    engine.prefs().SetInt("stars2", 1);
    engine.prefs().SetInt("stars5", 2);  // a locked level shows none, whatever is stored
    Open();
    auto stars = [&](size_t i) { return selection->levelButtons[i]->starsText->text; };
    EXPECT_EQ(stars(0), "\u2605\u2605\u2605");
    EXPECT_EQ(stars(1), "\u2605\u2606\u2606");
    EXPECT_EQ(stars(2), "") << "unlocked, not won yet";
    EXPECT_EQ(stars(4), "");
}

}  // namespace
}  // namespace ff
