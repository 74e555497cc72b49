/*
 * Plays out blows between one enemy and the player and checks what each does to health, animator
 * triggers and the state of the match. The tests call the enemy's entry points directly: Check4Hit
 * for its blows on the player, AttackRecived and the finisher calls for the player's blows on it,
 * and CheckBlock with BlockAttack for its defence. Internal state is reached through EnemyAIProbe.
 * The later tests follow a death into CheckForNextEnemies, which either hands over to the next
 * group or starts the victory.
 */
#include <set>

#include "core/AnimatorPerametors.h"
#include "game/combat/EnemyAIFixture.h"
#include "level/LastObject.h"
#include "platform/scene/Scene.h"

namespace ff {
namespace {

class EnemyCombat : public EnemyAITest {
protected:
    void SetUp() override {
        EnemyAITest::SetUp();
        Begin();
        PlaceEnemyAt(1.5f);
        // The enemy's distance field is refreshed by a frame, so without this one the reach checks
        // would use the value from before it was placed.
        engine.Frame();  // distance measured from here
    }
};

TEST_F(EnemyCombat, ABlowLandsAtExactlyItsReachAndNotBeyond) {
    auto jab = Hit("jab");
    // Takes the reach from the measured distance instead of the 1.5 it was placed at, so the
    // comparison is between equal floats and not subject to rounding.
    jab->attackDistance = enemy->distance;  // equality counts as in reach
    enemy->Check4Hit(*jab);
    EXPECT_EQ(playerHealth->health, 90);
    EXPECT_EQ(playerAnimator->GetInteger("ReactionID"), 0);
    EXPECT_EQ(playerAnimator->GetInteger("HitDirection"), 0);  // the enemy stands in front
    EXPECT_TRUE(playerAnimator->IsTriggerSet("TriggerReaction"));

    // A reach 0.01 short of the distance must miss, so health stays at the 90 left by the first
    // blow.
    jab->attackDistance = enemy->distance - 0.01f;
    enemy->Check4Hit(*jab);
    EXPECT_EQ(playerHealth->health, 90);
}

TEST_F(EnemyCombat, TheReactionTheBlowAsksForReachesThePlayer) {
    struct Case {
        const char* hit;
        int reactionId;  // -1: left as it was
    };
    for (const Case c : {Case{"jab", 0}, Case{"hook", 1}, Case{"sweep", -1}}) {
        // Writes -1 before each blow, so a reaction that is not set can be told from one set to 0.
        // The sweep still does its ten damage; it just leaves the number alone.
        playerAnimator->SetInteger("ReactionID", -1);
        const int before = playerHealth->health;
        enemy->Check4Hit(*Hit(c.hit));
        EXPECT_EQ(playerHealth->health, before - 10) << c.hit;
        EXPECT_EQ(playerAnimator->GetInteger("ReactionID"), c.reactionId) << c.hit;
    }
}

// The player's powerShotType alone decides this. The enemy is in reach and the same jab would
// otherwise take ten.
TEST_F(EnemyCombat, NoBlowLandsWhileThePlayerPerformsAFinisher) {
    player->powerShotType = PowerShotType::PunchLastAttack;
    enemy->Check4Hit(*Hit("jab"));
    EXPECT_EQ(playerHealth->health, 100);
}

// The flash is drawn at random, so the test repeats the blow until each has almost surely come up:
// if the three are equally likely, the chance of missing one in 60 blows is below one in a
// billion.
TEST_F(EnemyCombat, OnlyTheThreeDamageFlashesOccur) {
    Animator* flash = match->damageImageAnimator.Get();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        // Ten blows of ten would otherwise bring the player down, and the rest of the loop would
        // run against a dead one.
        playerHealth->health = 100;
        enemy->Check4Hit(*Hit("jab"));
        for (const char* name : {"1", "2", "3"})
            if (flash->IsTriggerSet(name))
                seen.insert(name);
        // A trigger stays set until it is consumed or reset, so without this a flash from an
        // earlier blow would be counted again.
        for (const char* name : {"1", "2", "3"}) flash->ResetTrigger(name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

// The first hook takes the last ten points and sets isDead. Putting health back to 50 does not
// clear that flag, so the second hook still takes ten, to 40, while the reaction is held back by
// isDead and not by the health value.
TEST_F(EnemyCombat, ABlowOnAFallenPlayerStillHurtsButSetsNoReaction) {
    playerHealth->health = 10;
    enemy->Check4Hit(*Hit("hook"));
    ASSERT_TRUE(playerHealth->isDead);
    playerAnimator->ResetTrigger("TriggerReaction");
    playerHealth->health = 50;  // as after damage on the floor
    enemy->Check4Hit(*Hit("hook"));
    EXPECT_EQ(playerHealth->health, 40);
    EXPECT_FALSE(playerAnimator->IsTriggerSet("TriggerReaction"));
}

// The three hits cover a small reaction, a big one and none. Damage is ten in each case, so it
// does not depend on the reaction. Both triggers are reset before each blow, since one left from
// the round before would pass for this one's.
TEST_F(EnemyCombat, ThePlayersBlowsReactAsAskedAndDoTenDamage) {
    struct Case {
        const char* hit;
        bool small;
        bool big;
    };
    for (const Case c : {Case{"jab", true, false}, Case{"hook", false, true}, Case{"sweep", false, false}}) {
        enemyAnimator->ResetTrigger(AnimatorPerametors::SmallHit);
        enemyAnimator->ResetTrigger(AnimatorPerametors::TriggerReaction);
        const int before = enemyHealth->health;
        enemy->AttackRecived(*Hit(c.hit));
        EXPECT_EQ(enemyHealth->health, before - 10) << c.hit;
        EXPECT_EQ(enemyAnimator->IsTriggerSet(AnimatorPerametors::SmallHit), c.small) << c.hit;
        EXPECT_EQ(enemyAnimator->IsTriggerSet(AnimatorPerametors::TriggerReaction), c.big) << c.hit;
    }
    // The small reaction has two variants and either may be picked, so both are accepted.
    const int id = enemyAnimator->GetInteger(AnimatorPerametors::SmallHitReactionId);
    EXPECT_TRUE(id == 1 || id == 2);
}

TEST_F(EnemyCombat, AWeaponsBlowTakesTheDamageItsHitDataCarries) {
    auto swing = Hit("hook");
    swing->damage = 25;
    enemy->AttackRecived(*swing);
    EXPECT_EQ(enemyHealth->health, 75);
    // The enemy's own blows on the player stay at ten, whatever their hit data says.
    enemy->Check4Hit(*swing);
    EXPECT_EQ(playerHealth->health, 90);
}

// Fixing the drawn number at 2 removes the chance from the first part: CheckBlock refuses at
// counts 0 and 1, and agrees after the second blow has landed. BlockAttack then sets the count
// back to 0 and draws a new number from blockMin up to, but not including, blockMax.
TEST_F(EnemyCombat, CountBlockingBlocksTheBlowAfterTheDrawnNumberAndDrawsAgain) {
    enemy->useBlock = true;
    enemy->useSingleAttackBlock = true;
    EnemyAIProbe probe(*enemy);
    probe.blockNumber() = 2;
    auto jab = Hit("jab");
    for (int landed = 0; landed < 2; ++landed) {
        ASSERT_FALSE(enemy->CheckBlock()) << landed;
        enemy->AttackRecived(*jab);
    }
    EXPECT_TRUE(enemy->CheckBlock());
    enemy->BlockAttack();
    EXPECT_EQ(enemy->recivedAttackCounter, 0);
    EXPECT_GE(probe.blockNumber(), enemy->blockMin);
    EXPECT_LT(probe.blockNumber(), enemy->blockMax);
    EXPECT_FALSE(enemy->CheckBlock());
}

// With useSingleAttackBlock off, received blows are not counted, so the count stays at 0 even
// after five. It can then never reach a drawn 2, while a drawn 0 is met straight away.
TEST_F(EnemyCombat, WithoutCountingTheCountModeBlocksOnlyANumberOfZero) {
    enemy->useBlock = true;
    EnemyAIProbe probe(*enemy);
    probe.blockNumber() = 2;
    for (int i = 0; i < 5; ++i) enemy->AttackRecived(*Hit("jab"));
    EXPECT_EQ(enemy->recivedAttackCounter, 0);
    EXPECT_FALSE(enemy->CheckBlock());
    probe.blockNumber() = 0;
    EXPECT_TRUE(enemy->CheckBlock());
}

TEST_F(EnemyCombat, ATimedBlockBehindTheHealthGateStartsAtHalfHealthAndLastsItsDuration) {
    enemy->useBlock = true;
    enemy->useTimeBlock = true;
    enemy->useHealthToBlockAttack = true;
    EnemyAIProbe probe(*enemy);
    // Puts the drawn number out of reach, so that a block seen in this test can only be the timed
    // one.
    probe.blockNumber() = 100;
    // Of 100 points, 51 is just above the half at which the gate opens and 50 is exactly on it.
    // The refused check must not use up the charge; the accepted one takes timeBlocksCounts from 1
    // to 0.
    enemyHealth->health = 51;
    EXPECT_FALSE(enemy->CheckBlock());
    EXPECT_EQ(enemy->timeBlocksCounts, 1);
    enemyHealth->health = 50;
    EXPECT_TRUE(enemy->CheckBlock());
    EXPECT_EQ(enemy->timeBlocksCounts, 0);
    // 4.9 s is just inside the block's duration, and the further 0.2 s pass its end at 5 s.
    Seconds(4.9);
    EXPECT_TRUE(enemy->CheckBlock());
    Seconds(0.2);
    EXPECT_FALSE(enemy->CheckBlock());  // over, and its one charge is spent
    EXPECT_FALSE(probe.blockingOnTime());
}

// The first CheckBlock starts the timed block at full health, as the health gate is off here.
// While it lasts, neither a direct request nor repeated attacks may start the retreat. A refused
// request is dropped and not remembered, so a new one is made after 5.1 s, when the block is over.
TEST_F(EnemyCombat, NoRetreatWhileATimedBlockForbidsItThenTheNextRequestRetreats) {
    enemy->useBlock = true;
    enemy->useTimeBlock = true;
    enemy->cancelWalkBack = true;
    EnemyAIProbe probe(*enemy);
    ASSERT_TRUE(enemy->CheckBlock());
    probe.SetWalkBack();
    EXPECT_FALSE(probe.walkBack());
    for (int i = 0; i < 6; ++i) probe.Attack();  // past any planned number
    EXPECT_FALSE(probe.walkBack());
    Seconds(5.1);
    probe.SetWalkBack();
    EXPECT_TRUE(probe.walkBack());
}

// A blocked blow arrives through AttackBlocking instead of AttackRecived, and health must stay at
// 100. The block animation's trigger is checked after BlockAttack.
TEST_F(EnemyCombat, ABlockedBlowPlaysTheBlockAndDoesNoDamage) {
    enemy->AttackBlocking(Vec3(0, 1.2f, 0.8f));
    EXPECT_EQ(enemyHealth->health, 100);
    enemy->BlockAttack();
    EXPECT_TRUE(enemyAnimator->IsTriggerSet(AnimatorPerametors::Block));
}

// The knife has fixed values of its own: five damage instead of a blow's ten, and reaction 2 where
// an ordinary small hit may pick 1 or 2.
TEST_F(EnemyCombat, TheKnifeTakesFiveWithTheSecondSmallReaction) {
    enemy->OnKnifeHit();
    EXPECT_EQ(enemyHealth->health, 95);
    EXPECT_EQ(enemyAnimator->GetInteger(AnimatorPerametors::SmallHitReactionId), 2);
    EXPECT_TRUE(enemyAnimator->IsTriggerSet(AnimatorPerametors::SmallHit));
}

// A finisher comes in two calls: the setup copies the player's type and stops the enemy, and the
// impact kills it. The scene is reopened for each type because the enemy is dead at the end of a
// round.
TEST_F(EnemyCombat, AFinisherStopsTheEnemyAndItsImpactKillsWithTheMatchingReaction) {
    struct Case {
        PowerShotType type;
        const char* state;
    };
    const Case cases[] = {{PowerShotType::PowerShot, "PowerShotReaction"},
                          {PowerShotType::PunchLastAttack, "PunchLastAttackReaction"},
                          {PowerShotType::KickLastAttack, "KickLastAttackReaction"}};
    for (const Case& c : cases) {
        Reopen();
        Begin();
        Fight();
        engine.Frame();
        player->powerShotType = c.type;
        // An arbitrary amount well above a normal blow's damage, so reaching 0 shows that the
        // impact kills outright and does not subtract a fixed number.
        enemyHealth->health = 73;
        enemy->EnemySetupForPowerPunch();
        EXPECT_EQ(enemy->powerShotType, c.type);
        EXPECT_FALSE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
        // Compared exactly after ten frames: the enemy was set fighting beforehand, so any
        // movement that still ran would shift it.
        const Vec3 at = enemy->transform().position();
        Frames(10);
        EXPECT_EQ(enemy->transform().position(), at) << c.state;  // inert while it is set up
        enemy->PowerPunchHit();
        EXPECT_EQ(enemyHealth->health, 0);
        EXPECT_EQ(enemyAnimator->currentStateHash(), Animator::StringToHash(c.state)) << c.state;
        EXPECT_EQ(enemy->object().tag(), "dead");
        EXPECT_EQ(LevelData::Instance->EnemyCount(), 0);
    }
}

// A death must be counted once. The body stays in the scene for a while and can still be hit, so
// later blows and even a finisher's impact must neither trigger the death again nor lower the
// roster a second time.
TEST_F(EnemyCombat, AnOrdinaryDeathTriggersDeathOnceAndTheRosterFallsByOne) {
    enemyHealth->health = 10;
    enemy->AttackRecived(*Hit("jab"));
    EXPECT_TRUE(enemyAnimator->IsTriggerSet(AnimatorPerametors::Death));
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 0);
    // Further lethal blows on the body change nothing.
    enemyAnimator->ResetTrigger(AnimatorPerametors::Death);
    enemy->AttackRecived(*Hit("jab"));
    enemy->PowerPunchHit();
    EXPECT_FALSE(enemyAnimator->IsTriggerSet(AnimatorPerametors::Death));
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 0);
    // The body is gone from the scene by 3.1 s, so the enemy pointer must not be used after this
    // wait.
    Seconds(3.1);
    EXPECT_EQ(engine.scenes().FindObject("/Level/Enemies/Group0/Enemy"), nullptr);
}

// The first call raises pass to 1, shows the arrow and the next point, switches on the next group
// and ends the running fight. A second call while the arrow is up must do nothing, or pass would
// skip a group that nobody has fought.
TEST_F(EnemyCombat, ClearingANonFinalGroupHandsOverOnceUntilThePointIsReached) {
    enemyHealth->health = 10;
    enemy->AttackRecived(*Hit("jab"));
    EnemyAIProbe probe(*enemy);
    probe.CheckForNextEnemies();
    EXPECT_EQ(match->pass, 1);
    EXPECT_TRUE(match->arrow->activeInHierarchy());
    EXPECT_TRUE(engine.scenes().FindObject("/Level/Points/Point1")->activeInHierarchy());
    EXPECT_TRUE(engine.scenes().FindObject("/Level/Enemies/Group1")->activeInHierarchy());
    EXPECT_FALSE(match->isGameStarted);
    probe.CheckForNextEnemies();  // the arrow is still shown
    EXPECT_EQ(match->pass, 1);
    EXPECT_FALSE(match->koImg->activeInHierarchy());
}

// By the end of the call isLastObject is true, yet the group just cleared was not the last. The
// flag alone must therefore not start the victory: camera, banner and the player's animation all
// have to be unaffected.
TEST_F(EnemyCombat, TheFinalGroupAppearingDoesNotBringTheVictoryOnEarly) {
    // The final group's marker is switched on with the group, during this very hand-over.
    engine.scenes().FindObject("/Level/Enemies/Group1")->AddComponent<LastObject>();
    enemyHealth->health = 10;
    enemy->AttackRecived(*Hit("jab"));
    EnemyAIProbe(*enemy).CheckForNextEnemies();
    ASSERT_EQ(match->pass, 1);
    ASSERT_TRUE(match->isLastObject);
    EXPECT_FALSE(match->victoryCamera->activeInHierarchy());
    EXPECT_FALSE(match->koImg->activeInHierarchy());
    EXPECT_NE(playerAnimator->currentStateHash(), Animator::StringToHash("Victory"));
}

TEST_F(EnemyCombat, TwoLastBodiesFallingTogetherWinTheLevelOnce) {
    // With a single pass in the level, the group cleared below is the final one.
    LevelData::Instance->passes = 1;
    match->isLastObject = true;
    enemyHealth->health = 10;
    enemy->AttackRecived(*Hit("jab"));
    EnemyAIProbe probe(*enemy);
    probe.CheckForNextEnemies();
    ASSERT_EQ(match->pass, 1);
    ASSERT_TRUE(match->victoryCamera->activeInHierarchy());
    // The camera and the banner are switched off by hand, so that a second start of the victory
    // would show by switching them on again.
    match->victoryCamera->SetActive(false);
    match->koImg->SetActive(false);
    probe.CheckForNextEnemies();  // the second body's death clip, in the same frame
    EXPECT_EQ(match->pass, 1);
    EXPECT_FALSE(match->victoryCamera->activeInHierarchy()) << "the victory is not started again";
    EXPECT_FALSE(match->koImg->activeInHierarchy());
}

TEST_F(EnemyCombat, ClearingTheLastGroupTurnsThePlayerToVictoryWithTheBannerWhenMarkedLast) {
    LevelData::Instance->passes = 1;
    match->isLastObject = true;
    // Away from the origin, so that the check on the camera's position shows it was really moved
    // to the player.
    match->player->transform().SetPosition({1, 0, -2});
    // Five points are just what the knife takes, so the level is won here by a knife kill and not
    // by a blow.
    enemyHealth->health = 5;
    enemy->OnKnifeHit();
    EnemyAIProbe(*enemy).CheckForNextEnemies();
    EXPECT_EQ(match->pass, 1);
    EXPECT_EQ(playerAnimator->currentStateHash(), Animator::StringToHash("Victory"));
    EXPECT_TRUE(match->victoryCamera->activeInHierarchy());
    EXPECT_EQ(match->victoryCamera->transform().position(), Vec3(1, 0, -2));
    EXPECT_TRUE(match->koImg->activeInHierarchy());
    EXPECT_FALSE(match->arrow->activeInHierarchy());
}

}  // namespace
}  // namespace ff
