/*
 * Steps the arena's enemy through its approach, attacks, retreats, pauses, holds after hits and
 * relaxed idles. Fields that the first frame reads are set before Begin; Fight then lets the enemy
 * move. Several tests put the player in the Attack state, which keeps the enemy from attacking and
 * so from retreating by its own count. Timed behaviour is checked by stepping frames, while single
 * decisions are checked by calling the private step through the probe.
 */
#include <set>

#include "core/AnimatorPerametors.h"
#include "game/combat/EnemyAIFixture.h"
#include "platform/nav/NavAgent.h"

namespace ff {
namespace {

using Movement = EnemyAITest;

TEST_F(Movement, StartRegistersTheEnemyAndDrawsItsRetreatAndBlockNumbers) {
    Begin();
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 1);
    EnemyAIProbe probe(*enemy);
    // Both draws are half-open: the minimum may come up, the maximum may not.
    EXPECT_GE(probe.walkBackNumber(), enemy->_walkbackMin);
    EXPECT_LT(probe.walkBackNumber(), enemy->_walkbackMax);
    EXPECT_GE(probe.blockNumber(), enemy->blockMin);
    EXPECT_LT(probe.blockNumber(), enemy->blockMax);
}

TEST_F(Movement, TheEnemyIsInertUntilTheFightStarts) {
    Begin();
    Seconds(1);
    EXPECT_FALSE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
    EXPECT_NEAR(enemy->transform().position().z, 5, 1e-3f);
    EXPECT_NEAR(enemy->distance, 5, 1e-2f);  // still measured every frame (the agent stands it on the mesh)
}

TEST_F(Movement, ItWalksToThePlayerAndStopsAtItsAttackRange) {
    Begin();
    Fight();
    player->playerSate = PlayerSate::Attack;  // no attacks, so no retreats: only the approach
    engine.Frame();
    EXPECT_TRUE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
    Seconds(3);
    // The upper bound leaves a little room around the stopping point; the lower one catches an
    // enemy that walks on into the player.
    EXPECT_LE(enemy->distance, enemy->minDistance + 0.3f);
    EXPECT_GT(enemy->distance, 0.5f);
    EXPECT_FALSE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
}

// The range check is inclusive: at 2.0 the enemy attacks and its Walk flag is off, at 2.01 it
// still walks.
TEST_F(Movement, DistanceEqualToTheRangeAttacksAndStopsWhileSlightlyMoreKeepsWalking) {
    struct Case {
        float at;
        bool attacks;
    };
    // 2 is exact: the square root of 4. No agent, so nothing stands the enemy on the mesh's
    // slightly different height.
    for (const Case c : {Case{2.0f, true}, Case{2.01f, false}}) {
        Reopen();
        Destroy(*enemy->object().GetComponent<NavAgent>());
        enemy->minDistance = 2;
        Begin();
        // Moved after the first frame, while the enemy is still inert, so the single frame after
        // Fight decides on exactly this distance.
        PlaceEnemyAt(c.at);
        Fight();
        engine.Frame();
        EXPECT_EQ(enemyAnimator->GetBool(AnimatorPerametors::Walk), !c.attacks) << c.at;
        EXPECT_EQ(enemy->enemyStates == EnemyStates::Attacking, c.attacks) << c.at;
    }
}

TEST_F(Movement, AttackIdsAreOneToFive) {
    Begin();
    EnemyAIProbe probe(*enemy);
    std::set<int> ids;
    // Comparing whole sets checks both ends of the range. With even odds, 200 draws miss a given
    // id with a chance of 0.8 to the power 200, so a missing id means a wrong range.
    for (int i = 0; i < 200; ++i) {
        probe.Attack();
        ids.insert(enemyAnimator->GetInteger(AnimatorPerametors::AttackId));
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(Movement, ARetreatComesAfterOneToFourAttacksNeverFive) {
    Begin();
    EnemyAIProbe probe(*enemy);
    std::set<int> planned;
    // Each SetWalkBack draws a new number, so repeated calls sample the whole range without any
    // attacks.
    for (int i = 0; i < 200; ++i) {
        probe.SetWalkBack();
        planned.insert(probe.walkBackNumber());
    }
    EXPECT_EQ(planned, (std::set<int>{1, 2, 3, 4}));

    // The retreat starts with the attack that reaches the planned number, not before.
    Reopen();
    Begin();
    EnemyAIProbe fresh(*enemy);
    const int plan = fresh.walkBackNumber();
    // With a plan of 3, attacks 1 and 2 leave walkBack false and the third sets it and returns the
    // counter to 0. With a plan of 1 the loop is skipped and the first attack starts the retreat.
    for (int i = 1; i < plan; ++i) {
        fresh.Attack();
        EXPECT_FALSE(fresh.walkBack()) << i;
    }
    fresh.Attack();
    EXPECT_TRUE(fresh.walkBack());
    EXPECT_EQ(fresh.attackCounter(), 0);
}

TEST_F(Movement, RetreatEndsWithinHalfAUnitOrBeyondFiveAndThenPausesTwoSeconds) {
    struct Case {
        float away;
        bool ends;
    };
    // Both limits are strict: exactly 0.5 or 5.0 keeps the retreat going, 0.49 or 5.01 ends it.
    const Case cases[] = {{0.5f, false}, {0.49f, true}, {5.0f, false}, {5.01f, true}, {2, false}};
    for (const Case& c : cases) {
        Reopen();
        Begin();
        EnemyAIProbe probe(*enemy);
        probe.targetPosition() = enemy->transform().position() + Vec3(c.away, 0, 0);
        // Called directly, with the fight not started, so one step is judged against the target
        // set above. Ending shows in three places together: the done flag, the cleared WalkBack
        // flag and the pending WalkBackFinish call.
        probe.MoveBackward();
        EXPECT_EQ(probe.walkBackDone(), c.ends) << c.away;
        EXPECT_EQ(enemyAnimator->GetBool(AnimatorPerametors::WalkBack), !c.ends) << c.away;
        EXPECT_EQ(enemy->IsCallPending("WalkBackFinish"), c.ends) << c.away;
    }
}

TEST_F(Movement, ARetreatWalksBackFacingThePlayerPausesAndApproachesAgain) {
    PlaceEnemyAt(1.2f);
    Begin();
    Fight();
    player->playerSate = PlayerSate::Attack;  // keeps the enemy from starting attacks of its own
    EnemyAIProbe probe(*enemy);
    probe.SetWalkBack();
    // The first candidate: two units straight back, away from the player.
    EXPECT_NEAR(probe.targetPosition().z, 3.2f, 1e-3f);
    // Time enough to cover the two units and enter the pause. walkBack stays true through the
    // pause; walkBackDone tells the pause from the walk.
    Seconds(2);
    EXPECT_TRUE(probe.walkBack());
    EXPECT_TRUE(probe.walkBackDone());
    // The retreat ends once the enemy is less than 0.5 from its target, so it may stop near 2.7;
    // 0.6 allows for that and a little more.
    EXPECT_NEAR(enemy->transform().position().z, 3.2f, 0.6f);
    EXPECT_LT(enemy->transform().forward().z, -0.9f);  // still facing the player
    // The pause began within the first 2 s, so it is over by 4 s at the latest. At 4.2 s the enemy
    // has had at least 0.2 s to approach again.
    Seconds(2.2);
    EXPECT_FALSE(probe.walkBack());
    EXPECT_LT(enemy->distance, 2.5f);  // approaching again
}

TEST_F(Movement, AnEnemyWithoutAnAgentRetreatsToItsOwnPlaceAndPausesAtOnce) {
    Destroy(*enemy->object().GetComponent<NavAgent>());
    Begin();
    Fight();
    EnemyAIProbe probe(*enemy);
    probe.SetWalkBack();
    // With its own place as the target the distance is 0, under the half-unit limit, so the next
    // frame already ends the retreat.
    EXPECT_EQ(probe.targetPosition(), enemy->transform().position());
    engine.Frame();
    EXPECT_TRUE(probe.walkBackDone());
}

TEST_F(Movement, WhenThePowerShotStartsAnApproachingEnemyRetreatsAndARetreatingOneKeepsItsTarget) {
    Begin();
    Fight();
    // This frame puts the enemy into its approach, so the retreat seen below comes from the change
    // to PowerShot.
    engine.Frame();
    ASSERT_TRUE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
    player->playerSate = PlayerSate::PowerShot;
    engine.Frame();
    EnemyAIProbe probe(*enemy);
    EXPECT_TRUE(probe.walkBack());
    EXPECT_FALSE(enemyAnimator->GetBool(AnimatorPerametors::Walk));
    const Vec3 target = probe.targetPosition();
    // The power shot lasts over these frames. A target drawn anew on each of them would keep
    // moving off as the enemy backed away.
    Frames(3);
    EXPECT_EQ(probe.targetPosition(), target);
}

TEST_F(Movement, NoAttackStartsDuringABaseLayerTransition) {
    enemy->minDistance = 2;
    PlaceEnemyAt(1.5f);
    Begin();
    // At 1.5 with a range of 2 the enemy could attack at once. The half-second blend outlasts the
    // single frame below, so the transition is what holds the attack back.
    enemyAnimator->CrossFade("FightIdleId", 0.5f);
    ASSERT_TRUE(enemyAnimator->IsInTransition(0));
    Fight();
    engine.Frame();
    EXPECT_EQ(EnemyAIProbe(*enemy).attackCounter(), 0);
    EXPECT_NE(enemy->enemyStates, EnemyStates::Attacking);
}

TEST_F(Movement, NoAttackWhileThePlayerAttacksOrFiresThePowerShot) {
    for (PlayerSate state : {PlayerSate::Attack, PlayerSate::PowerShot}) {
        Reopen();
        // Range alone would allow an attack here, which leaves the player's state as the only
        // thing forbidding it.
        enemy->minDistance = 2;
        PlaceEnemyAt(1.5f);
        Begin();
        player->playerSate = state;
        Fight();
        Frames(5);
        EXPECT_NE(enemy->enemyStates, EnemyStates::Attacking) << static_cast<int>(state);
    }
}

TEST_F(Movement, AHoldAfterAReactionIsScheduledOnceAndEndsWaitTimeAfterItBegan) {
    Begin();
    Fight();
    engine.Frame();
    enemy->enemyStates = EnemyStates::Reaction;
    // A frame has to see the Reaction state for the hold to be set; changing the field alone does
    // nothing.
    engine.Frame();
    EnemyAIProbe probe(*enemy);
    EXPECT_TRUE(probe.holding());
    enemy->enemyStates = EnemyStates::Idle;
    engine.Frame();  // the hold's first frame schedules its end
    EXPECT_TRUE(enemy->IsCallPending("SetWaitAfterBigHit"));
    Seconds(0.5);
    enemy->enemyStates = EnemyStates::Reaction;  // a second reaction during the hold
    engine.Frame();
    enemy->enemyStates = EnemyStates::Idle;
    Seconds(0.4);
    EXPECT_TRUE(probe.holding());
    // Counted from the frame that scheduled the end, 30 + 1 + 24 = 55 frames (0.92 s) have passed
    // and the hold is still on; 9 more make 64 (1.07 s) and it is over. Had the second reaction
    // restarted it, it would last past frame 90.
    Seconds(0.15);
    EXPECT_FALSE(probe.holding());  // one second after the hold began, not after the second hit
    EXPECT_FALSE(enemy->IsCallPending("SetWaitAfterBigHit"));
}

TEST_F(Movement, AKnifeHitHoldsTheEnemyToo) {
    Begin();
    Fight();
    engine.Frame();
    // Leads to the same hold flag as a big reaction, without the test setting enemyStates itself.
    enemy->OnKnifeHit();
    engine.Frame();
    EXPECT_TRUE(EnemyAIProbe(*enemy).holding());
}

TEST_F(Movement, AFallenPlayerStopsTheAdvance) {
    Begin();
    Fight();
    // The fight is on and the player is out of range, so the Dead state is what keeps the enemy at
    // its starting 5.
    player->playerSate = PlayerSate::Dead;
    Seconds(1);
    EXPECT_NEAR(enemy->transform().position().z, 5, 1e-3f);
}

TEST_F(Movement, RelaxedIdlesNeverUseTheFirstEntryAndChangeOnEveryThirdCall) {
    for (int round = 0; round < 20; ++round) {
        Reopen();
        enemy->useIdle = true;
        // The 9 marks the entry that must not be drawn. Leaving it out gives 1 or 2 here, and only
        // 3 in the two-entry list below, which can therefore be checked exactly.
        enemy->_idleId = {9, 1, 2};
        enemy->_dwarfIdleId = {9, 3};
        Begin();
        EXPECT_NE(enemyAnimator->GetFloat(AnimatorPerametors::IdleId), 9);
        EXPECT_EQ(enemyAnimator->GetFloat(AnimatorPerametors::DwarfIdleId), 3);
        EXPECT_TRUE(enemyAnimator->GetBool(AnimatorPerametors::UseIdle));
    }
    // Counts from the last round's new enemy: two calls leave the trigger unset and the third sets
    // it.
    EnemyAIProbe probe(*enemy);
    probe.ChangeIdle();
    probe.ChangeIdle();
    EXPECT_FALSE(enemyAnimator->IsTriggerSet(AnimatorPerametors::ChangeIdle));
    probe.ChangeIdle();
    EXPECT_TRUE(enemyAnimator->IsTriggerSet(AnimatorPerametors::ChangeIdle));
    enemy->DisableIdleAnimation();
    EXPECT_FALSE(enemyAnimator->GetBool(AnimatorPerametors::UseIdle));
}

TEST_F(Movement, AShortIdleListLeavesItsValueButStillUsesTheRelaxedIdle) {
    enemy->useIdle = true;
    // With the first entry barred, a list of one has nothing to draw from, so IdleId keeps its 0
    // instead of becoming 4.
    enemy->_idleId = {4};
    Begin();
    EXPECT_EQ(enemyAnimator->GetFloat(AnimatorPerametors::IdleId), 0);
    EXPECT_TRUE(enemyAnimator->GetBool(AnimatorPerametors::UseIdle));
}

}  // namespace
}  // namespace ff
