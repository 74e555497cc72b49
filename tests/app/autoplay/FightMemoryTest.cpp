// What the autoplay player remembers of a fight from frame to frame: blows seen to land or be
// caught, who shut the guard after catching two in quick succession, and who starts a blow.
#include <gtest/gtest.h>

#include "app/autoplay/CaseName.h"
#include "app/autoplay/FightMemory.h"

namespace ff {
namespace {

// One enemy (id 7) a step in front of the player.
struct OneEnemy {
    OneEnemy() {
        s.enemies.push_back(EnemyView{{0, 0, 1}, 100, false, false, 7});
        memory.Note(s);
    }
    EnemyView& enemy() { return s.enemies[0]; }
    void At(double time) {
        s.time = time;
        memory.Note(s);
    }
    // A blow caught in the guard: the enemy in its block pose, a bite out of the stamina bar.
    void CaughtAt(double time) {
        enemy().blocking = true;
        s.stamina -= 0.25f;
        At(time);
        enemy().blocking = false;
        s.stamina += 0.25f;
        At(time + 0.2);
    }
    Situation s;
    FightMemory memory;
};

TEST(FightMemoryTest, ABlowIsAnsweredWhenTheEnemyLosesHealthOrCatchesIt) {
    OneEnemy fight;
    fight.At(0.5);
    EXPECT_LT(fight.memory.answeredAt(), 0) << "nothing seen yet";
    fight.enemy().health = 90;
    fight.At(1);
    EXPECT_EQ(fight.memory.answeredAt(), 1);
    fight.CaughtAt(2);
    EXPECT_EQ(fight.memory.answeredAt(), 2);
}

TEST(FightMemoryTest, RunningOutOfBreathIsNoCaughtBlow) {
    OneEnemy fight;
    fight.enemy().blocking = true;
    for (int frame = 1; frame < 60; ++frame) {
        fight.s.stamina -= 0.005f;
        fight.At(frame / 60.0);
    }
    EXPECT_LT(fight.memory.answeredAt(), 0);
    EXPECT_FALSE(fight.memory.Guarding(7, 1));
}

struct GuardCase {
    const char* what;
    double secondCatchAfter;  // negative: only one
    bool guarding;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.what;
}

class FightMemoryGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(FightMemoryGuardTest, TwoBlowsCaughtInQuickSuccessionMeanTheGuardIsShut) {
    const GuardCase c = GetParam();
    OneEnemy fight;
    fight.CaughtAt(1);
    double last = 1;
    if (c.secondCatchAfter >= 0) {
        last = 1 + c.secondCatchAfter;
        fight.CaughtAt(last);
    }
    EXPECT_EQ(fight.memory.Guarding(7, last + 0.3), c.guarding) << c.what;
    EXPECT_FALSE(fight.memory.Guarding(7, last + FightMemory::kGuardHold + 0.01)) << "the guard opens again";
    EXPECT_FALSE(fight.memory.Guarding(8, last + 0.3)) << "only the one that caught them";
}

INSTANTIATE_TEST_SUITE_P(Cases, FightMemoryGuardTest,
                         ::testing::Values(GuardCase{"one caught", -1, false},
                                           GuardCase{"two caught half a second apart", 0.5, true},
                                           GuardCase{"two caught far apart", FightMemory::kGuardSign + 0.3,
                                                     false}),
                         [](const auto& guard) { return CaseName(guard.param.what); });

TEST(FightMemoryTest, ABlowStartsOnlyInTheFirstFrameOfTheWindUp) {
    OneEnemy fight;
    fight.enemy().attacking = true;
    fight.At(0.1);
    EXPECT_TRUE(fight.memory.StartedBlow(7));
    fight.At(0.2);
    EXPECT_FALSE(fight.memory.StartedBlow(7)) << "still the same blow";
}

TEST(FightMemoryTest, EnemiesGoneOrUnknownAreNotRemembered) {
    OneEnemy fight;
    fight.CaughtAt(1);
    fight.s.enemies.clear();
    fight.At(1.3);
    fight.s.enemies.push_back(EnemyView{{0, 0, 1}, 100, false, false, 7});
    fight.CaughtAt(1.5);
    EXPECT_FALSE(fight.memory.Guarding(7, 1.8)) << "the fallen are out of mind: one catch since";

    OneEnemy unknown;
    unknown.enemy().id = 0;
    unknown.CaughtAt(1);
    unknown.CaughtAt(1.4);
    EXPECT_FALSE(unknown.memory.Guarding(0, 1.6));
    EXPECT_EQ(unknown.memory.answeredAt(), 1.4) << "the catch itself is still seen";
}

}  // namespace
}  // namespace ff
