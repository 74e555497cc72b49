/*
 * Checks how a level keeps count of its living enemies and how the stored number picks the level
 * to play. Enemies enter the roster in two ways: they register themselves through AddEnemy, or
 * they are listed in `enemies` and taken in by UpdateEnemyCount. The count and the list
 * currentEnemies are kept apart and can disagree, which several tests pin down. The level tests
 * load a scene of inactive levels, let LevelSelection activate one and then read it back through
 * LevelData::Instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// A live scene with one level object holding a LevelData and a few enemies under it.
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("roster", [](Scene& scene) {
            SceneObject& level = scene.CreateObject("Level");
            level.AddComponent<LevelData>();
            SceneObject& group = level.CreateChild("Group0");
            for (const char* name : {"A", "B", "C"}) group.CreateChild(name);
            SceneObject& listed = level.CreateChild("Listed");
            listed.CreateChild("Awake");
            listed.CreateChild("Asleep").SetActive(false);
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("roster"));
        // Loading the scene makes its LevelData the current one, so Instance is read after the
        // load.
        data = LevelData::Instance;
        ASSERT_NE(data, nullptr);
    }
    SceneObject* Find(const char* path) { return engine.scenes().FindObject(path); }

    Engine engine;
    LevelData* data = nullptr;
};

// The enemies die in another order than they registered in, so removal has to find the right entry
// and not just take the first or last.
TEST_F(RosterTest, SelfRegisteredGroupEmptiesAfterEachEnemyDies) {
    for (const char* path : {"/Level/Group0/A", "/Level/Group0/B", "/Level/Group0/C"})
        data->AddEnemy(Find(path));
    EXPECT_EQ(data->EnemyCount(), 3);
    EXPECT_EQ(data->currentEnemies.size(), 3u);
    for (const char* path : {"/Level/Group0/B", "/Level/Group0/A", "/Level/Group0/C"})
        data->RemoveEnemy(Find(path));
    EXPECT_EQ(data->EnemyCount(), 0);
    EXPECT_TRUE(data->currentEnemies.empty());
}

// B was not added, yet its removal takes the count from 1 to 0 while A stays in the list. The
// count follows deaths, not list entries.
TEST_F(RosterTest, RemovingAnUnlistedEnemyStillLowersTheCount) {
    data->AddEnemy(Find("/Level/Group0/A"));
    data->RemoveEnemy(Find("/Level/Group0/B"));
    EXPECT_EQ(data->EnemyCount(), 0);
    ASSERT_EQ(data->currentEnemies.size(), 1u);
    EXPECT_EQ(data->currentEnemies[0].Get(), Find("/Level/Group0/A"));
}

TEST_F(RosterTest, ReachingAPointCountsOnlyTheListedEnemiesThatAreActive) {
    data->enemies = {Ref<SceneObject>(Find("/Level/Listed/Awake")),
                     Ref<SceneObject>(Find("/Level/Listed/Asleep"))};
    // Asleep is inactive and left out, so the count is 1 and not 2.
    data->UpdateEnemyCount();
    EXPECT_EQ(data->EnemyCount(), 1);
    ASSERT_EQ(data->currentEnemies.size(), 1u);
    EXPECT_EQ(data->currentEnemies[0].Get(), Find("/Level/Listed/Awake"));

    // A death goes through both lists: Awake leaves currentEnemies, which is then empty, and
    // `enemies`, where Asleep remains.
    data->UpdateEnemies(Find("/Level/Listed/Awake"));
    EXPECT_EQ(data->EnemyCount(), 0);
    EXPECT_TRUE(data->currentEnemies.empty());
    EXPECT_EQ(data->enemies.size(), 1u);
}

TEST_F(RosterTest, AnEnemyBothListedAndSelfRegisteredIsCountedTwice) {
    SceneObject* awake = Find("/Level/Listed/Awake");
    data->enemies = {Ref<SceneObject>(awake)};
    data->AddEnemy(awake);
    // AddEnemy has made the count 1, and this adds the listed enemy on top for 2; a single death
    // then brings it down to 1.
    data->UpdateEnemyCount();
    data->RemoveEnemy(awake);
    EXPECT_EQ(data->EnemyCount(), 1) << "a level that lists a self-registering enemy never empties its group";
}

// Ten inactive level objects under a LevelManager.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("levels", [](Scene& scene) {
            SceneObject& managerObject = scene.CreateObject("LevelManager");
            auto& manager = managerObject.AddComponent<LevelManager>();
            for (int i = 1; i <= 10; ++i) {
                SceneObject& level = scene.CreateObject("Level" + std::to_string(i));
                // Switched off before LevelData is added, so no level is active until the manager
                // picks one.
                level.SetActive(false);
                level.AddComponent<LevelData>().title = "Level " + std::to_string(i);
                // The order of adding sets the index: Level1 is at 0 and Level10 at 9.
                manager.levels.emplace_back(level);
            }
        });
    }
    void OpenWithStoredLevel(std::optional<int> stored) {
        if (stored)
            engine.prefs().SetInt("level", *stored);
        ASSERT_TRUE(engine.scenes().LoadSceneNow("levels"));
        LevelManager::Instance->LevelSelection();
    }
    Engine engine;
};

TEST_F(LevelManagerTest, ActivatesTheStoredLevelAndMakesItsDataCurrent) {
    struct Case {
        std::optional<int> stored;
        int expectedIndex;
    };
    // Numbers outside 1..10 come from damaged or hand-edited stores and open the first level.
    const Case cases[] = {{1, 0}, {5, 4}, {10, 9}, {std::nullopt, 0}, {0, 0}, {11, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Preferences last through the loop, so without this the absent case would still find the
        // 10 stored just before it.
        engine.prefs().DeleteKey("level");
        OpenWithStoredLevel(c.stored);
        EXPECT_EQ(LevelManager::Instance->GetCurrentLevel(), c.expectedIndex);
        // Indices start at 0 and names at 1, so a stored 5 gives index 4 and the object Level5.
        const std::string name = "/Level" + std::to_string(c.expectedIndex + 1);
        EXPECT_TRUE(engine.scenes().FindObject(name)->activeInHierarchy());
        ASSERT_NE(LevelData::Instance, nullptr);
        EXPECT_EQ(LevelData::Instance->title, "Level " + std::to_string(c.expectedIndex + 1));
        // Adds 1 for each active level, to show that the chosen one is on and the other nine are
        // off.
        int active = 0;
        for (int i = 1; i <= 10; ++i)
            active += engine.scenes().FindObject("/Level" + std::to_string(i))->activeInHierarchy();
        EXPECT_EQ(active, 1);
    }
}

}  // namespace
}  // namespace ff
