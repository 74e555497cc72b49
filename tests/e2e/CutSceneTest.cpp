/*
 * Loads the level scene through driver commands and checks how a match begins on levels 4 and 3.
 * On level 4 the opening shot runs and then starts the match by itself, with no button pressed. On
 * level 3 the briefing stays up and the match waits. The level is stored before the scene loads,
 * since the scene opens on the stored one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// The Rail Yard (level 4) opens with a cut-scene instead of the briefing.
class CutSceneTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    CutSceneTest() : DriverCalls(driver), driver((AddEngineSystems(engine), engine)) {}
    int Players() {
        // Looks at the direct children of the scene root; each tag match adds one, so a second
        // fighter spawned there would give 2.
        int count = 0;
        for (const auto& object : engine.scenes().active()->root().children())
            count += object->CompareTag("Player");
        return count;
    }
    Engine engine;
    Driver driver;
};

TEST_F(CutSceneTest, TheOpeningShotStartsTheMatchWithOneFighterAndNoBriefing) {
    Ok("prefs set level int 4");
    Ok("scene 5_Levels");
    EXPECT_FALSE(Active("/Canvas/Intro"));
    EXPECT_TRUE(Active("/Canvas/CutSceneUi"));
    EXPECT_FALSE(GameManager::Instance->isGame);
    // Long enough for the shot to finish and hand over to the match.
    Ok("wait 3.2");
    EXPECT_TRUE(GameManager::Instance->isGame);
    EXPECT_TRUE(GameManager::Instance->isGameStarted);
    EXPECT_FALSE(Active("/Canvas/CutSceneUi"));
    EXPECT_FALSE(Active("/Canvas/Intro"));
    EXPECT_TRUE(Active("/Canvas/GamePlay"));
    EXPECT_EQ(Players(), 1) << "the cut-scene's start does not spawn a second fighter";
    Ok("wait 2");
    EXPECT_EQ(Ok("get /Canvas/GamePlay/Clock:Text text")["value"], "01:49")
        << "level 4 gives 1:51, two seconds gone";
}

TEST_F(CutSceneTest, LevelsWithoutOneStillOpenOnTheBriefing) {
    Ok("prefs set level int 3");
    Ok("scene 5_Levels");
    Ok("wait 4");
    EXPECT_TRUE(Active("/Canvas/Intro"));
    EXPECT_FALSE(GameManager::Instance->isGame);
}

}  // namespace
}  // namespace ff
