// The autoplay player plays every shipped level through the input system alone, with a fixed
// seed for each, and wins each one before its clock runs out.
#include <gtest/gtest.h>

#include <vector>

#include "app/EngineSystems.h"
#include "app/autoplay/AutoplayRun.h"
#include "combat/PlayerHealth.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/prefs/PreferenceStore.h"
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
        if (Status prepared = AutoplayRun::Prepare(engine, c.level); !prepared)
            return prepared.error();
        engine.Frame(AutoplayRun::kFrameSeconds);
        levelScore = LevelData::Instance->GetLevelScore();
        std::vector<WeaponCollectable*> lying;
        LevelData::Instance->object().GetComponentsInChildren(lying);
        weapons = lying.size();
        return std::nullopt;
    }
    Engine engine;
    int levelScore = 0;
    // How many weapons lie on the level's street.
    size_t weapons = 0;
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
    // A weapon lies on the way to the first fight wherever there is one: it is picked up in passing.
    EXPECT_EQ(result.counters.weaponPickups > 0, play.weapons > 0) << result.Line();
    // Pressed on through the result panel's NEXT: the next level, or after the last one, the
    // all-levels-beaten screen.
    if (c.level < AutoplayRun::LevelCount(play.engine)) {
        EXPECT_EQ(Loading::Scene, "5_Levels") << "pressed on to the next level";
        EXPECT_EQ(play.engine.prefs().GetInt(Helper::PrefKeys::Level), c.level + 1);
    } else {
        ASSERT_NE(GameManager::Instance, nullptr);
        EXPECT_TRUE(GameManager::Instance->allLevelsBeatenPanel->activeInHierarchy())
            << "pressed on to the all-levels-beaten screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, ::testing::ValuesIn(kLevels),
                         [](const auto& level) { return "Level" + std::to_string(level.param.level); });

// The fight's special paths in one level: a fighter hurt to half health as the level opens
// throws the knife, takes the power shot it is offered and puts the last enemy away with a
// finisher. (From full health only the last level hurts the autoplay player enough for the
// power shot, and playing all ten again here would repeat the per-level runs.)
TEST(AutoplayPathsTest, AFighterAtHalfHealthThrowsTheKnifeTakesThePowerShotAndLandsAFinisher) {
    const LevelCase c = kLevels[0];
    LevelPlay play;
    if (auto error = play.Open(c))
        FAIL() << *error;
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->player) << "the fighter has spawned";
    auto* health = GameManager::Instance->player->GetComponent<PlayerHealth>();
    ASSERT_TRUE(health);
    // The blow that brings the power shot: down to half health, as a hard fight would.
    health->ApplyDamage(health->Health() - PlayerHealth::kPowerShotHealth);
    ASSERT_TRUE(GameManager::Instance->powerShotBtn && GameManager::Instance->powerShotBtn->activeSelf())
        << "the power shot is offered";

    const AutoplayResult result = AutoplayRun::Play(play.engine, c.level);
    RecordProperty("result", result.Line());
    EXPECT_TRUE(result.won) << result.Line();
    EXPECT_GT(result.counters.knifeThrows, 0);
    EXPECT_GT(result.counters.powerShotsLanded, 0) << "a power shot the game answered with its camera";
    EXPECT_GT(result.counters.finishersLanded, 0) << "a finisher the game answered with its camera";
}

}  // namespace
}  // namespace ff
