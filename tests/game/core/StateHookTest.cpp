/*
 * Plays a test fighter's animator and checks what its state hooks and clip events do to other
 * components on the same object. The state tests add probes that hold an enemy or player state,
 * start a transition by cross-fade, trigger or bool, and read the value the hook wrote. The event
 * tests fill an AnimatorEvents list with calls to a recorder and compare the recorded order.
 * MakeFighter has to run first in both, because the components are added to the fighter it
 * supplies.
 */
#include <gtest/gtest.h>

#include "core/AnimatorEvents.h"
#include "core/AnimatorPerametors.h"
#include "core/EnemyStateHolder.h"
#include "core/PlayerStateHolder.h"
#include "platform/anim/AnimTestSupport.h"

namespace ff::test {

// Stand-ins for the enemy and player components: a component carrying the state holder.
class EnemyProbe : public Component, public EnemyStateHolder {
    FF_TYPE(EnemyProbe, Component)
};
class PlayerProbe : public Component, public PlayerStateHolder {
    FF_TYPE(PlayerProbe, Component)
};
FF_REGISTER_TYPE(EnemyProbe)
FF_REGISTER_TYPE(PlayerProbe)

class StateHookTest : public ::testing::Test, public AnimFixture {
protected:
    EnemyProbe& Enemy() {
        Animator& a = MakeFighter();
        EnemyProbe& enemy = fighter->AddComponent<EnemyProbe>();
        enemy.enemyStates = EnemyStates::Death;  // the default state's hook must overwrite it
        // The cross-fade comes after the probe is added, so that Idle's hook has a holder to write
        // to. If the hook did not run, Death would remain.
        a.CrossFade("Idle", 0);
        return enemy;
    }
};

TEST_F(StateHookTest, AHookedStateValueStaysUntilTheNextHookedState) {
    EnemyProbe& enemy = Enemy();
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Idle);
    animator->CrossFade("Reaction", 0.1f);  // hooks run as the transition starts
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Reaction);
    animator->CrossFade("Dead", 0);  // no hook
    // Ten frames give a late write time to appear: the animator has moved to Dead, yet the value
    // must still be Reaction.
    Frames(10);
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Reaction);
    animator->CrossFade("Walk", 0);
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Walk);
}

TEST_F(StateHookTest, HooksRunOnTransitionsTakenByTheStateMachine) {
    EnemyProbe& enemy = Enemy();
    animator->SetTrigger(AnimatorPerametors::Attack);
    Frames(1);
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Attacking);
    Frames(60);  // the attack's exit time leads back to Idle
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Idle);
}

TEST_F(StateHookTest, AStateCarriesBothHooksAndEachFindsItsHolder) {
    MakeFighter();
    EnemyProbe& enemy = fighter->AddComponent<EnemyProbe>();
    PlayerProbe& player = fighter->AddComponent<PlayerProbe>();
    animator->CrossFade("Attack1", 0);
    EXPECT_EQ(enemy.enemyStates, EnemyStates::Attacking);
    EXPECT_EQ(player.playerSate, PlayerSate::Attack);
}

TEST_F(StateHookTest, AHookOnAnObjectWithoutItsHolderChangesNothing) {
    MakeFighter();
    PlayerProbe& player = fighter->AddComponent<PlayerProbe>();
    player.playerSate = PlayerSate::Dead;
    // Dead was set by hand, so an unwanted write to the player's field would show. The state name
    // checked at the end proves that the transition itself still went through.
    animator->CrossFade("Reaction", 0);  // SetEnemyState only
    Frames(2);
    EXPECT_EQ(player.playerSate, PlayerSate::Dead);
    EXPECT_EQ(animator->currentStateName(), "Reaction");
}

TEST(AnimatorPerametors, AreTheHashesOfTheControllerNames) {
    const std::pair<int, const char*> table[] = {
        {AnimatorPerametors::FightIdle, "FightIdleId"},
        {AnimatorPerametors::DwarfIdleId, "DwarfId"},
        {AnimatorPerametors::Walk, "walk"},
        {AnimatorPerametors::SmallHitReactionId, "SmallHit_ReactionId"},
        {AnimatorPerametors::PowerShotReaction, "PowerShotReaction"},
    };
    // The constants' own names are no guide to the hashed text: Walk must equal the hash of
    // "walk", and DwarfIdleId that of "DwarfId".
    for (const auto& [hash, name] : table) EXPECT_EQ(hash, Animator::StringToHash(name)) << name;
}

TEST_F(StateHookTest, TheLowerCaseWalkDrivesTheControllerAndTheCapitalisedNameDoesNot) {
    MakeFighter();
    // The state is called Walk but the parameter leading to it is "walk", so setting the
    // capitalised name must leave the animator in Idle.
    animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool(AnimatorPerametors::Walk, true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

class AnimatorEventsTest : public ::testing::Test, public AnimFixture {
protected:
    // Entry i calls the recorder's Ping(i).
    AnimatorEvents& Events(int entries) {
        MakeFighter("anim/custom_events.controller.json");
        auto& events = fighter->AddComponent<AnimatorEvents>();
        for (int i = 0; i < entries; ++i) {
            CustomEvent entry;
            entry.description = "entry " + std::to_string(i);
            // The index travels as the bound argument, so the recorded list tells both which
            // entries ran and in what order.
            entry.customEvent.Add({recorder, nullptr, recorder->Type().FindOperation("Ping"), ArgValue(i)});
            events.customEvents.push_back(std::move(entry));
        }
        return events;
    }
};

TEST_F(AnimatorEventsTest, ClipEventsRunTheirEntriesOnceEachInTimeOrder) {
    Events(3);
    Frames(60);
    // The clip reaches its events in the order 2, 1, 0. Running the entries by list position would
    // record 0, 1, 2 instead.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping 2", "Ping 1", "Ping 0"}));
}

TEST_F(AnimatorEventsTest, AnEventWithNoEntryDoesNothing) {
    // With entry 0 alone in the list, the clip's events for 1 and 2 point past its end and must be
    // ignored.
    Events(1);
    Frames(60);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Ping 0"});
}

}  // namespace ff::test
