/*
 * Damages two thugs through their health components and follows the effects outward: the shared
 * bar in the HUD, the count of living enemies, the removal of a body and the match's pass number.
 * Effects that come later are checked by stepping engine frames.
 */
#include <gtest/gtest.h>

#include "support/TwoThugsLevel.h"

namespace ff {
namespace {

// A level with the shared enemy bar and two of the game's thugs that can die.
using EnemyHealthTest = testing::TwoThugsLevel;

TEST_F(EnemyHealthTest, BlowsRedrawTheSharedBarAndNameTheEnemyStruck) {
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner") << "the most recently started enemy";
    Health("Brute").ApplyDamage(10);
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "90%");
    EXPECT_FLOAT_EQ(engine.scenes().FindObject("/Hud/EnemyBar")->GetComponent<Image>()->fillAmount, 0.9f);
}

TEST_F(EnemyHealthTest, AnEnemyDiesOnceAndItsBodyGoesThreeSecondsLater) {
    ASSERT_EQ(LevelData::Instance->EnemyCount(), 2);
    Health("Brute").health = 5;
    Health("Brute").ApplyDamage(5);
    EXPECT_TRUE(Health("Brute").dead());
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 1);
    Health("Brute").ApplyDamage(100);
    Health("Brute").ApplyDamage(10);
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 1) << "a further lethal hit changes nothing";
    // At 60 frames a second, 170 frames are 2.83 s and the body is still there; 20 more make 3.17
    // s and it is gone, which brackets the three seconds.
    for (int i = 0; i < 170; ++i) engine.Frame();
    EXPECT_NE(engine.scenes().FindObject("/Level/Brute"), nullptr);
    for (int i = 0; i < 20; ++i) engine.Frame();
    EXPECT_EQ(engine.scenes().FindObject("/Level/Brute"), nullptr);
}

TEST_F(EnemyHealthTest, TheLastDeathOfAGroupHandsTheFightOn) {
    Health("Brute").ApplyDamage(100);
    EXPECT_EQ(GameManager::Instance->pass, 0);
    Health("Runner").ApplyDamage(100);
    EXPECT_EQ(GameManager::Instance->pass, 0) << "the fight moves on once the body is down";
    // These 2.5 s end before a body is removed at 3 s, so the pass does not wait for the removal.
    for (int i = 0; i < 150; ++i) engine.Frame();
    EXPECT_EQ(GameManager::Instance->pass, 1);
}

}  // namespace
}  // namespace ff
