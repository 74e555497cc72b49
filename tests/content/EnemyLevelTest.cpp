// The shipped first level played headless through the driver: once the player reaches the first
// point, its enemy walks up over the level's navigation mesh and lands blows, then backs off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// Plays the shipped levels through text commands to the driver and reads the results back as JSON;
// a last test looks at the enemies' components directly, without the driver. A driven scenario
// depends on the order of its commands: the level preference, then the scene, then steps, after
// which values can be read. The first test follows one enemy through approach, attack and retreat
// by polling between steps, while the others go over all ten levels.
class EnemyLevelTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // The base is built before the members, so at that point it may keep the reference to driver
    // but must not use it. The comma expression adds the systems to the engine before the driver
    // is made on it.
    EnemyLevelTest() : DriverCalls(driver), driver((AddEngineSystems(engine), engine)) {}

    void SetUp() override {
        // Only 5_Levels is wanted as shipped; these scenes are registered empty.
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
    }
    float Distance(const Json& a, const Json& b) {
        // Positions arrive as [x, y, z]. Height is left out, so (0, 0, 0) and (3, 2, 4) are 5
        // apart.
        const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
        return std::sqrt(dx * dx + dz * dz);
    }

    Engine engine;
    Driver driver;
};

TEST_F(EnemyLevelTest, FirstEnemyWalksUpLandsABlowAndBacksOff) {
    const std::string enemy = "/Level01/Enemies/Group0/Enemy1";
    // Set before the scene loads, so that the scene finds level 1 when it starts.
    Ok("prefs set level int 1");
    Ok("scene 5_Levels");
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    // Puts the player straight onto the first point instead of walking there; the steps after it
    // let the game respond.
    Ok("set @GameManager player.transform.position " +
       Get("/Level01/Points/Point0", "transform.position").dump());
    Ok("step 5");
    ASSERT_EQ(Get("@GameManager", "isGameStarted"), true);
    const std::string player = Get("@GameManager", "player")["path"].get<std::string>();
    const Json start = Get(enemy, "transform.position");
    const float startDistance = Distance(start, Get(player, "transform.position"));
    const float reach = Get(enemy + ":EnemyAI", "minDistance").get<float>();
    // The margin of one unit keeps the arrival check below from being met by the enemy's starting
    // place.
    ASSERT_GT(startDistance, reach + 1) << "the enemy waits beyond its point";
    EXPECT_EQ(Get(enemy + ":NavAgent", "isOnNavMesh"), true) << "the stage's mesh is built";

    // Walks in over the mesh, with its walk clip.
    bool walked = false;
    // Polls after every five steps, 300 at most, and stops at the first sight of the walk.
    for (int i = 0; i < 60 && !walked; ++i) {
        Ok("step 5");
        walked = Get(enemy + ":Animator", "CurrentState") == "Walk";
    }
    EXPECT_TRUE(walked);
    bool arrived = false;
    for (int i = 0; i < 120 && !arrived; ++i) {
        Ok("step 5");
        // The allowance of 0.05 accepts an enemy that halts a hair outside its attack range.
        arrived = Get(enemy + ":EnemyAI", "distance").get<float>() <= reach + 0.05f;
    }
    ASSERT_TRUE(arrived) << "the enemy reaches its attack range";

    // Attacks land on the standing player until the enemy has thrown its share and retreats.
    bool hurt = false, retreated = false;
    float farthest = 0;
    // Goes one step at a time so that short states are not missed. Both flags stay set once seen,
    // because the blow and the retreat need not show in the same step.
    for (int i = 0; i < 1200 && !(hurt && retreated); ++i) {
        Ok("step");
        hurt = hurt || Get(player + ":PlayerHealth", "health").get<int>() < 100;
        if (Get(enemy + ":Animator", "CurrentState") == "WalkBack") {
            retreated = true;
            farthest = std::max(farthest, Get(enemy + ":EnemyAI", "distance").get<float>());
        }
    }
    EXPECT_TRUE(hurt) << "a blow lands";
    ASSERT_TRUE(retreated) << "after its attacks the enemy backs off";
    EXPECT_GT(farthest, reach + 0.5f);
}

// Every enemy of every level, its group woken early, stands on the level's mesh, so it can walk.
TEST_F(EnemyLevelTest, EveryEnemyOfEveryLevelStandsOnTheNavigationMesh) {
    for (int level = 1; level <= 10; ++level) {
        // Holds names such as "/Level03", eight characters and the terminator; %02d supplies the
        // leading zero.
        char root[16];
        std::snprintf(root, sizeof root, "/Level%02d", level);
        SCOPED_TRACE(root);
        // The scene is loaded anew for each level, after the preference that selects it.
        Ok("prefs set level int " + std::to_string(level));
        Ok("scene 5_Levels");
        const std::string enemies = std::string(root) + "/Enemies";
        const Json groups = Ok("tree " + enemies)["value"]["children"];
        ASSERT_FALSE(groups.empty());
        for (const Json& group : groups)
            Ok("call " + enemies + "/" + group["name"].get<std::string>() + " SetActive true");
        // Gives the enemies just woken some frames to start up before their agents are asked about
        // the mesh.
        Ok("step 2");
        int checked = 0;
        for (const Json& group : groups)
            for (const Json& member : group["children"]) {
                const std::string path = enemies + "/" + group["name"].get<std::string>() + "/" +
                                         member["name"].get<std::string>();
                // A group can also hold an object of this name, which is not checked as an enemy.
                if (member["name"] == "LastObject")
                    continue;
                SCOPED_TRACE(path);
                ++checked;
                EXPECT_EQ(Get(path + ":NavAgent", "isOnNavMesh"), true);
                EXPECT_NEAR(Get(path, "transform.position")[1].get<float>(), 0, 0.05f) << "feet on the floor";
            }
        // Without this, a level whose groups held nothing but skipped members would pass
        // unchecked.
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace ff

namespace ff {
namespace {

// Level 1 teaches the buttons; from level 2 on every enemy blocks a button mashed, so mixing
// blows is the way through.
TEST(EnemyRosterTest, FromLevelTwoOnEveryEnemyReadsAMasher) {
    Engine engine;
    AddEngineSystems(engine);
    for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
        engine.scenes().RegisterScene(name, [](Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadSceneNow("5_Levels"));
    // One load serves all ten levels, since each level's root is found in the same scene.
    for (int level = 1; level <= 10; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "/Level%02d", level);
        const SceneObject* root = engine.scenes().FindObject(name);
        ASSERT_NE(root, nullptr) << name;
        std::vector<EnemyAI*> enemies;
        // Enemies can be inactive until their group is woken, and those must be checked too.
        root->GetComponentsInChildren(enemies, /*includeInactive=*/true);
        ASSERT_FALSE(enemies.empty()) << name;
        for (const EnemyAI* enemy : enemies) {
            // Compared in both directions: off throughout level 1, on from level 2. The general
            // useBlock is required only from level 2 and left open for level 1.
            EXPECT_EQ(enemy->useRepeatBlock, level >= 2) << enemy->object().Path();
            if (level >= 2) {
                EXPECT_TRUE(enemy->useBlock) << enemy->object().Path();
            }
        }
    }
}

}  // namespace
}  // namespace ff
