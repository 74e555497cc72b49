// The autoplay player plays every shipped level through the input system alone, with a fixed
// seed for each, and wins each one before its clock runs out.
#include <gtest/gtest.h>

#include <vector>

#include "app/EngineSystems.h"
#include "app/autoplay/AutoplayRun.h"
#include "level/LevelData.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

struct LevelCase {
    int level;
    std::uint64_t seed;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level << ", seed " << c.seed;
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
    // Opens the level; why not, if it could not.
    std::optional<std::string> Open(const LevelCase& c) {
        engine.random().Seed(c.seed);
        if (auto error = AutoplayRun::Prepare(engine, c.level))
            return *error;
        engine.Frame(AutoplayRun::kFrameSeconds);
        levelScore = LevelData::Instance->GetLevelScore();
        return std::nullopt;
    }
    Engine engine;
    int levelScore = 0;
};

class AutoplayTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutoplayTest, WinsTheLevelBeforeItsClockRunsOut) {
    const LevelCase c = GetParam();
    LevelPlay play;
    if (auto error = play.Open(c))
        FAIL() << *error;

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
                         [](const auto& level) { return "Level" + std::to_string(level.param.level); });

// The same runs, one after another, until between them they have taken every special path of
// the fight: usually a few levels, so the sanitizer build does not play all ten twice.
TEST(AutoplayPathsTest, AcrossTheLevelsTheKnifePowerShotAndFinisherAreEachUsed) {
    AutoplayCounters total;
    const auto allUsed = [&total] {
        return total.knifeThrows > 0 && total.powerShotsLanded > 0 && total.finishersLanded > 0;
    };
    for (const LevelCase& c : kLevels) {
        if (allUsed())
            break;
        LevelPlay play;
        if (auto error = play.Open(c))
            FAIL() << "level " << c.level << ": " << *error;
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
