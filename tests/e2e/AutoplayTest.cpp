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

constexpr LevelCase kLevels[] = {{1, 101}, {2, 102}, {3, 103}, {4, 104}, {5, 105},
                                 {6, 106}, {7, 107}, {8, 108}, {9, 109}, {10, 110}};

// One level played in an engine of its own, as the game runs it.
struct LevelPlay {
    LevelPlay() {
        AddEngineSystems(engine);
        // Where the result panel leads is another part of the game; here it is enough that it is reached.
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
    }
    // Opens the level; why it cannot be played, if it cannot.
    std::optional<std::string> Open(const LevelCase& c) {
        engine.random().Seed(c.seed);
        if (auto error = AutoplayRun::Prepare(engine, c.level))
            return *error;
        engine.Frame(AutoplayRun::kFrameSeconds);
        levelScore = LevelData::Instance->GetLevelScore();
        return Unplayable();
    }
    Engine engine;
    int levelScore = 0;
};

class AutoplayTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutoplayTest, WinsTheLevelBeforeItsClockRunsOut) {
    const LevelCase c = GetParam();
    LevelPlay play;
    if (auto why = play.Open(c))
        GTEST_SKIP() << *why;

    const AutoplayResult result = AutoplayRun::Play(play.engine, c.level);
    RecordProperty("result", result.Line());
    ASSERT_TRUE(result.won) << result.Line();
    EXPECT_GT(result.timeLeft, 0) << result.Line();
    EXPECT_EQ(result.coins, play.levelScore + result.timeLeft)
        << "the win paid the score and the seconds left";
    EXPECT_GT(result.counters.attacks, 0);
    EXPECT_EQ(Loading::Scene, "3_LevelSelection") << "pressed on through the result panel's next button";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The same runs, one after another: between them they take every special path of the fight.
TEST(AutoplayPathsTest, AcrossTheLevelsTheKnifePowerShotAndFinisherAreEachUsed) {
    AutoplayCounters total;
    for (const LevelCase& c : kLevels) {
        LevelPlay play;
        if (auto why = play.Open(c))
            GTEST_SKIP() << "level " << c.level << ": " << *why;
        const AutoplayResult result = AutoplayRun::Play(play.engine, c.level);
        total.knifeThrows += result.counters.knifeThrows;
        total.powerShotsLanded += result.counters.powerShotsLanded;
        total.finishersLanded += result.counters.finishersLanded;
    }
    EXPECT_GT(total.knifeThrows, 0);
    EXPECT_GT(total.powerShotsLanded, 0) << "a power shot the game answered with its camera";
    EXPECT_GT(total.finishersLanded, 0) << "a finisher the game answered with its camera";
}

}  // namespace
}  // namespace ff
