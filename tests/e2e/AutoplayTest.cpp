// The autoplay player plays every shipped level through the input system alone, with a fixed
// seed for each, and wins each one before its clock runs out.
#include <gtest/gtest.h>

#include <vector>

#include "app/EngineSystems.h"
#include "app/autoplay/AutoplayRun.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "level/StandInEnemy.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

struct LevelCase {
    int level;
    std::uint64_t seed;
};

// Why the open level cannot be won by any player yet, if it cannot.
std::optional<std::string> Unplayable() {
    const SceneObject* player = GameManager::Instance ? GameManager::Instance->player.Get() : nullptr;
    if (!player || !player->GetComponent<ThirdPersonController>())
        return "the player's fighter is a stand-in that does not move or fight";
    std::vector<StandInEnemy*> standIns;
    if (LevelData::Instance)
        LevelData::Instance->object().GetComponentsInChildren(standIns, true);
    if (!standIns.empty())
        return "the level's enemies are stand-ins that no blow can beat";
    return std::nullopt;
}

class AutoplayTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        AddEngineSystems(engine);
        // Where the result panel leads is another part of the game; here it is enough that it is reached.
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
    }
    Engine engine;
};

TEST_P(AutoplayTest, WinsTheLevelBeforeItsClockRunsOut) {
    const LevelCase c = GetParam();
    engine.random().Seed(c.seed);
    ASSERT_FALSE(AutoplayRun::Prepare(engine, c.level));
    engine.Frame(AutoplayRun::kFrameSeconds);
    if (auto why = Unplayable())
        GTEST_SKIP() << *why;
    const int levelScore = LevelData::Instance->GetLevelScore();

    const AutoplayResult result = AutoplayRun::Play(engine, c.level);
    RecordProperty("result", result.Line());
    RecordProperty("knifeThrows", result.counters.knifeThrows);
    RecordProperty("powerShotsLanded", result.counters.powerShotsLanded);
    RecordProperty("finishersLanded", result.counters.finishersLanded);
    ASSERT_TRUE(result.won) << result.Line();
    EXPECT_GT(result.timeLeft, 0) << result.Line();
    EXPECT_EQ(result.coins, levelScore + result.timeLeft) << "the win paid the score and the seconds left";
    EXPECT_GT(result.counters.attacks, 0);
    EXPECT_EQ(Loading::Scene, "3_LevelSelection") << "pressed on through the result panel's next button";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest,
                         ::testing::Values(LevelCase{1, 101}, LevelCase{2, 102}, LevelCase{3, 103},
                                           LevelCase{4, 104}, LevelCase{5, 105}, LevelCase{6, 106},
                                           LevelCase{7, 107}, LevelCase{8, 108}, LevelCase{9, 109},
                                           LevelCase{10, 110}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace ff
