/*
 * Checks when the enemy health bar is visible and whose health it shows, in a level with two
 * enemies, Brute and Runner. The tests switch the fight on or off through the game manager's flag,
 * damage an enemy, let a frame pass and read the labels. Damage needs that frame before the bar is
 * read.
 */
#include <gtest/gtest.h>

#include "support/TwoThugsLevel.h"

namespace ff {
namespace {

// The heads-up display's enemy bar over a group of two of the game's thugs.
class EnemyHealthBarTest : public testing::TwoThugsLevel {
protected:
    EnemyHealthBarTest() : TwoThugsLevel(true) {}

    // Every part of the bar is shown, or every part hidden: a half-drawn bar is a fault too.
    bool Shown() {
        int shown = 0, parts = 0;
        for (const char* path : {"/Hud/EnemyBar", "/Hud/EnemyPercent", "/Hud/EnemyName"}) {
            ++parts;
            shown += engine.scenes().FindObject(path)->activeSelf() ? 1 : 0;
        }
        // EXPECT is used because ASSERT macros work only in functions that return void. A
        // half-shown bar fails the test and counts as not shown.
        EXPECT_TRUE(shown == 0 || shown == parts) << shown << " of " << parts << " parts shown";
        return shown == parts;
    }
    void Fight(bool on) {
        // Sets the flag directly and runs one frame, so the bar has reacted by the time the caller
        // looks.
        GameManager::Instance->isGameStarted = on;
        engine.Frame();
    }
};

TEST_F(EnemyHealthBarTest, HiddenBeforeTheFightShownOnceItStarts) {
    EXPECT_FALSE(Shown()) << "no full bar of an enemy not yet met";
    Fight(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "100%");
}

TEST_F(EnemyHealthBarTest, FollowsTheEnemyStruckLast) {
    Fight(true);
    Health("Runner").ApplyDamage(30);
    // Both enemies are hit before the same frame. Brute is hit last and takes the bar, though
    // Runner has lost more. Runner's next hit takes it back at 100 - 30 - 10 = 60.
    Health("Brute").ApplyDamage(10);
    engine.Frame();
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "90%");
    Health("Runner").ApplyDamage(10);
    engine.Frame();
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "60%");
    EXPECT_FLOAT_EQ(engine.scenes().FindObject("/Hud/EnemyBar")->GetComponent<Image>()->fillAmount, 0.6f);
}

TEST_F(EnemyHealthBarTest, AKnockOutPassesTheBarToTheNextLivingEnemy) {
    Fight(true);
    Health("Runner").ApplyDamage(40);
    // Brute is struck last but has no health left, so the bar must fall back to Runner at 100 - 40
    // = 60.
    Health("Brute").ApplyDamage(100);
    engine.Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner") << "never a stale 0% of the body on the floor";
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "60%");
}

TEST_F(EnemyHealthBarTest, HiddenOnceTheGroupIsDownAndBetweenGroups) {
    Fight(true);
    Health("Brute").ApplyDamage(100);
    Health("Runner").ApplyDamage(100);
    engine.Frame();
    EXPECT_FALSE(Shown()) << "no 0% bar after the last knock-out";
    Fight(false);
    EXPECT_FALSE(Shown());
}

TEST_F(EnemyHealthBarTest, APauseInTheFightHidesItAndTheFightBringsItBack) {
    Fight(true);
    Health("Brute").ApplyDamage(20);
    // No frame ran between the blow and the pause, so the bar must still pick up Brute's 80% when
    // the fight resumes.
    Fight(false);
    EXPECT_FALSE(Shown());
    Fight(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "80%");
}

}  // namespace
}  // namespace ff
