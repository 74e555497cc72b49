/*
 * Checks how held and pressed keys turn into targets, attacks, blocks, movement and knife throws,
 * and how a blow is settled when it arrives. A press picks the target and sets the attack's
 * trigger; CheckForEnemyBlock then stores whether the target blocks, and Check4Hit uses that
 * answer to deflect the blow or land it. The blow tests call these two by hand in that order,
 * without waiting for a clip. A knife is released either by calling ThrowEvent or by letting the
 * throw clip run after its key. Stamina, target and triggers persist between presses, so tests
 * that loop in one scene reset what they depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/Knife.h"
#include "game/combat/PlayerFixture.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/ThirdPersonCamera.h"
#include "platform/physics/CapsuleCollider.h"

namespace ff::test {
namespace {

class PlayerCombatInputTest : public PlayerCombatFixture {
protected:
    SceneObject* Target() { return input->target.Get(); }
    SceneObject* Brute() { return &Enemy("Brute").object(); }
    // A trigger left set by one case would answer for the next, since these tables run on in the
    // same fight.
    void ClearTriggers() {
        animator->ResetTrigger("WeakAttack");
        animator->ResetTrigger("StrongAttack");
    }
    // Stamina held where it is: recovery waits after any spending.
    void SetStamina(float stamina) {
        controller->currentStamina = stamina;
        controller->ReduceStamina(0);
    }
};

// The range excludes its limit: an enemy at exactly 5 is left alone and one at 4.99 is taken.
TEST_F(PlayerCombatInputTest, OnlyAnEnemyNearerThanFiveIsTargetedAndThePlayerFacesItAtOnce) {
    struct Case {
        float distance;
        bool targeted;
    };
    // Along an axis the distance is exactly what was asked for.
    const Vec3 side = math::Right;
    const Case cases[] = {{5.0f, false}, {4.99f, true}};
    for (const Case& c : cases) {
        // Back to facing +z. The enemy stands along +x, so the facing afterwards tells a turned
        // player from an unturned one.
        player->transform().SetRotation(Quat(1, 0, 0, 0));
        input->target = nullptr;
        Place("Brute", c.distance, side);
        Press({KeyCode::Mouse0});
        EXPECT_EQ(Target(), c.targeted ? Brute() : nullptr) << c.distance;
        const Vec3 facing = c.targeted ? side : math::Forward;
        EXPECT_GT(glm::dot(player->transform().forward(), facing), 0.9999f) << "turned in the same frame";
    }
}

// In the first half both enemies are in range and the one at 3 wins over the one at 4. In the
// second half both are beyond five, and the target from the first press must be dropped, not kept.
TEST_F(PlayerCombatInputTest, TheNearestOfSeveralIsTargetedAndNoneNearClearsTheTarget) {
    Place("Brute", 4, math::Right);
    Place("Runner", 3, -math::Right);
    Press({KeyCode::Alpha3});
    EXPECT_EQ(Target(), &Enemy("Runner").object());
    Place("Runner", 7, -math::Right);
    Place("Brute", 6, math::Right);
    Press({KeyCode::Alpha4});
    EXPECT_EQ(Target(), nullptr);
}

// The counterpart of the test above: live enemies out of range clear the target, but an empty list
// of enemies leaves it as it was.
TEST_F(PlayerCombatInputTest, WithNoLiveEnemyTheTargetIsKept) {
    input->target = Brute();
    KnockOutRunner();
    HealthOf("Brute").ApplyDamage(100);
    ASSERT_TRUE(level->currentEnemies.empty());
    Press({KeyCode::Mouse0});
    EXPECT_EQ(Target(), Brute());
}

TEST_F(PlayerCombatInputTest, EachAttackKeySetsItsAttackAndTrigger) {
    struct Case {
        KeyCode key;
        int attackId;
        const char* trigger;
    };
    // The move set plays 1, 2, 3 in turn for the weak and strong attacks.
    const Case cases[] = {{KeyCode::Mouse0, 1, "WeakAttack"}, {KeyCode::Alpha1, 2, "StrongAttack"},
                          {KeyCode::Alpha2, 5, "WeakAttack"}, {KeyCode::Alpha3, 6, "WeakAttack"},
                          {KeyCode::Alpha4, 7, "WeakAttack"}, {KeyCode::Mouse0, 3, "WeakAttack"}};
    // The rows run in one fight without SetUp because the turn carries over. The left button takes
    // 1, the strong key takes 2 from the same turn, and the last press gets 3. The keys between
    // them have fixed ids of 5, 6 and 7 and do not move the turn on.
    for (const Case& c : cases) {
        ClearTriggers();
        Press({c.key});
        EXPECT_EQ(animator->GetInteger("AttackID"), c.attackId) << KeyCodeName(c.key);
        EXPECT_TRUE(animator->IsTriggerSet(c.trigger)) << KeyCodeName(c.key);
        EXPECT_EQ(player->powerShotType, PowerShotType::Non) << "two enemies live: never a finisher";
    }
}

// Stamina equal to the cost is enough, and half a point less is not.
TEST_F(PlayerCombatInputTest, AttacksNeedStaminaForTheirCost) {
    struct Case {
        float stamina;
        bool attacks;
    };
    const Case cases[] = {{kAttackCost, true}, {kAttackCost - 0.5f, false}, {0, false}};
    for (const Case& c : cases) {
        ClearTriggers();
        // Set again for each row, since an attack that was taken has spent some.
        SetStamina(c.stamina);
        Press({KeyCode::Mouse0});
        EXPECT_EQ(animator->IsTriggerSet("WeakAttack"), c.attacks) << c.stamina;
    }
}

TEST_F(PlayerCombatInputTest, AWeaponThatRefusesStrongAttacksBlocksTheStrongKeyOnly) {
    SceneObject& bat = Find("/Player")->CreateChild("Bat");
    auto& weapon = bat.AddComponent<MeleeWeapon>();
    weapon.allowStrongAttacks = false;
    Find("/Player")->GetComponent<MeleeManager>()->Equip(&weapon);
    Press({KeyCode::Alpha1});
    EXPECT_FALSE(animator->IsTriggerSet("StrongAttack"));
    // The same weapon is still in hand, so this press shows that its refusal covers the strong
    // attack alone.
    Press({KeyCode::Mouse0});
    EXPECT_TRUE(animator->IsTriggerSet("WeakAttack"));
}

TEST_F(PlayerCombatInputTest, NoAttackIsTakenWhileLockedOrReacting) {
    struct Case {
        const char* name;
        bool lock;
        bool reacting;
    };
    const Case cases[] = {{"locked", true, false}, {"reacting", false, true}};
    for (const Case& c : cases) {
        // Both flags are written in each row, so the lock of the first row is lifted before the
        // second tests the reaction by itself.
        input->lockMeleeInput = c.lock;
        controller->inHitReaction = c.reacting;
        // Set beforehand, so the check shows that a waiting trigger is cleared and not merely that
        // no new one was added.
        animator->SetTrigger("WeakAttack");
        // An attack and a block in the same press, as both must be ignored.
        Press({KeyCode::Mouse0, KeyCode::Mouse1});
        EXPECT_FALSE(animator->IsTriggerSet("WeakAttack")) << c.name << ": attack triggers reset";
        EXPECT_FALSE(input->isBlocking) << c.name;
        EXPECT_EQ(Target(), nullptr) << c.name;
    }
}

// Press lets the key go again by the next frame, so the block ends there. The test after this one
// holds the key down instead.
TEST_F(PlayerCombatInputTest, TheBlockKeyHoldsTheBlockForItsFrameOnly) {
    Press({KeyCode::Mouse1});
    EXPECT_TRUE(input->isBlocking);
    EXPECT_TRUE(controller->isBlocking);
    EXPECT_TRUE(animator->GetBool("IsBlocking"));
    Frames(1);
    EXPECT_FALSE(input->isBlocking);
    EXPECT_FALSE(controller->isBlocking);
}

// Two readings of one key: input->isBlocking is true just in the frame the key goes down, while
// guardUp lasts as long as it is held. The controller and the animator follow the guard.
TEST_F(PlayerCombatInputTest, AHeldBlockKeyKeepsTheGuardUpUntilItIsLetGo) {
    keys.Press(KeyCode::Mouse1);
    Frames(1);
    EXPECT_TRUE(input->isBlocking) << "the key went down in this frame";
    Frames(30);
    EXPECT_FALSE(input->isBlocking) << "only the first frame is a key-down";
    EXPECT_TRUE(input->guardUp());
    EXPECT_TRUE(controller->isBlocking);
    EXPECT_TRUE(animator->GetBool("IsBlocking"));
    keys.Release(KeyCode::Mouse1);
    Frames(1);
    EXPECT_FALSE(input->guardUp());
    EXPECT_FALSE(animator->GetBool("IsBlocking"));
}

// What an enemy that reads a masher sees: blows in a row from one key, each soon after the last.
TEST_F(PlayerCombatInputTest, TheSameKeyStreakCountsOnlyQuickRepeatsOfOneKey) {
    struct Step {
        KeyCode key;
        double pauseBefore;  // seconds without a blow before this one
        int streak;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The pauses lie on both sides of the limit: half a second keeps a run going and one and a
    // half seconds end it. After a kick the punch starts again at 1 and does not resume its
    // earlier count.
    const Case cases[] = {
        {"MashingThePunch",
         {{KeyCode::Mouse0, 0, 1},
          {KeyCode::Mouse0, 0.25, 2},
          {KeyCode::Mouse0, 0.25, 3},
          {KeyCode::Mouse0, 0.25, 4}}},
        {"AKickBreaksTheRun",
         {{KeyCode::Mouse0, 0, 1},
          {KeyCode::Mouse0, 0.25, 2},
          {KeyCode::Alpha2, 0.25, 1},
          {KeyCode::Mouse0, 0.25, 1}}},
        {"APauseBreaksTheRun",
         {{KeyCode::Alpha2, 0, 1}, {KeyCode::Alpha2, 0.5, 2}, {KeyCode::Alpha2, 1.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(120);  // apart from the case before
        for (const Step& step : c.steps) {
            // Seconds become frames at 60 a second, so 0.25 is 15 frames.
            Frames(static_cast<int>(step.pauseBefore * 60));
            // Refilled before each blow, because a press without the stamina for it is no attack
            // and would not belong in the streak.
            controller->currentStamina = controller->maxStamina;
            Press({step.key});
            EXPECT_EQ(input->sameKeyStreak(), step.streak);
        }
    }
}

TEST_F(PlayerCombatInputTest, AnEnemyThatReadsMashersBlocksTheThirdBlowInARowFromOneKey) {
    EnemyAI& brute = Enemy("Brute");
    brute.useBlock = true;
    brute.useRepeatBlock = true;
    // Two blows in a row get through and the third is blocked. Over the rows the streak runs 1, 2,
    // 3, 4, then 1 for the kick and 1 again for the last punch, so the third and fourth rows alone
    // are blocked.
    brute.repeatBlockAfter = 2;
    struct Case {
        KeyCode key;
        bool blocked;
    };
    const Case blows[] = {{KeyCode::Mouse0, false}, {KeyCode::Mouse0, false}, {KeyCode::Mouse0, true},
                          {KeyCode::Mouse0, true},  {KeyCode::Alpha2, false}, {KeyCode::Mouse0, false}};
    int n = 0;
    for (const Case& blow : blows) {
        controller->currentStamina = controller->maxStamina;
        // A quarter of a second, short enough to keep the streak alive.
        Frames(15);
        Press({blow.key});
        EXPECT_EQ(brute.CheckBlock(), blow.blocked) << "blow " << ++n;
    }
    brute.useRepeatBlock = false;
    EXPECT_FALSE(brute.CheckBlock()) << "an enemy that does not read mashers never blocks by the streak";
}

TEST_F(PlayerCombatInputTest, ThePlayerWalksWithTheInputButNotWhileFallenOrInAFinisher) {
    // Held until the end of the test, so when the player stops it is because of the state set
    // below and not for lack of input.
    keys.SetMove({0, 1});
    Frames(30);
    const float walked = player->transform().position().z;
    // 30 frames are half a second, hence half of the run speed.
    EXPECT_NEAR(walked, controller->runSpeed * 0.5f, 0.1f) << "along the camera's forward";
    // Set by hand with no finisher started: the field alone is enough to hold the player in place.
    player->powerShotType = PowerShotType::PowerShot;
    Frames(30);
    EXPECT_NEAR(player->transform().position().z, walked, 1e-5f);
    player->powerShotType = PowerShotType::Non;
    // With 5 health left, a hit of 10 is certain to kill.
    playerHealth->health = 5;
    playerHealth->ApplyDamage(10);
    Frames(30);
    EXPECT_TRUE(controller->isDead);
    EXPECT_NEAR(player->transform().position().z, walked, 1e-5f);
    match->RewardPlayer();  // revived
    Frames(30);
    EXPECT_FALSE(controller->isDead);
    EXPECT_GT(player->transform().position().z, walked + 1);
}

TEST_F(PlayerCombatInputTest, OnceTheLevelIsLostOrWonTheKeysMoveAndStrikeNothing) {
    // Behind the failed or complete panel the fighter once went on walking and punching.
    struct Case {
        const char* name;
        bool won;
    };
    const Case cases[] = {{"lost", false}, {"won", true}};
    for (const Case& c : cases) {
        SetUp();
        if (c.won)
            match->LevelComplete();
        else
            match->LevelFailed();
        const Vec3 at = player->transform().position();
        keys.SetMove({0, 1});
        // Shift is held along with the movement, so isSprinting would turn true if the keys still
        // counted.
        keys.Press(KeyCode::LeftShift);
        Frames(30);
        EXPECT_NEAR(glm::distance(player->transform().position(), at), 0, 1e-4f) << c.name;
        EXPECT_FALSE(controller->isSprinting) << c.name;
        Press({KeyCode::Mouse0});
        EXPECT_FALSE(animator->IsTriggerSet("WeakAttack")) << c.name;
        // Let go so that the held input does not reach into the next row.
        keys.SetMove({0, 0});
        keys.Release(KeyCode::LeftShift);
    }
}

TEST_F(PlayerCombatInputTest, SprintNeedsShiftHeldAndNoAttack) {
    keys.Press(KeyCode::LeftShift);
    Frames(1);
    EXPECT_TRUE(controller->isSprinting);
    // Shift is still down here, so it is the attack that ends the sprint.
    player->playerSate = PlayerSate::Attack;
    Frames(1);
    EXPECT_FALSE(controller->isSprinting);
    // The attack is cleared before the key is released, which leaves the key as the only reason
    // for the last check.
    player->playerSate = PlayerSate::Non;
    keys.Release(KeyCode::LeftShift);
    Frames(1);
    EXPECT_FALSE(controller->isSprinting);
}

// A blow's impact: landing, deflection and reach.
class BlowTest : public PlayerCombatInputTest {
protected:
    void SetUp() override {
        PlayerCombatInputTest::SetUp();
        Place("Brute", 1.5f);
        jab = Jab();
    }
    // Makes Brute answer the next block query with a block. The tests that rely on it assert the
    // answer before they go on.
    void Guarded() {
        EnemyAI& brute = Enemy("Brute");
        brute.useBlock = true;
        brute.useTimeBlock = true;
        brute.timeBlocksCounts = 1;
    }
    std::shared_ptr<HitData> jab;
};

// A blow that lands clears the target, and that is what keeps later impacts harmless: Brute goes
// from 100 to 90 once and stays there.
TEST_F(BlowTest, ALandedBlowHurtsOnceSparksAtTheLimbAndClearsTheTarget) {
    Press({KeyCode::Mouse0});
    ASSERT_EQ(Target(), Brute());
    input->CheckForEnemyBlock();
    EXPECT_FALSE(input->attackBlocked());
    // Given a clip here so that Starts has something to count.
    jab->hitSound = Clip("smack");
    EXPECT_EQ(Starts(jab->hitSound, [&] { input->Check4Hit(*jab); }), 1);
    EXPECT_EQ(HealthOf("Brute").health, 90);
    EXPECT_EQ(Target(), nullptr);
    const auto sparks = Spawned("jab_spark");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NEAR(glm::distance(sparks[0]->transform().position(), LimbPosition("HandR")), 0, 1e-4f);
    input->Check4Hit(*jab);
    EXPECT_EQ(HealthOf("Brute").health, 90) << "a combo's second impact finds no target";
    Press({KeyCode::Alpha1});
    EXPECT_EQ(Target(), nullptr) << "the strong attack selects no target";
    input->Check4Hit(*jab);
    EXPECT_EQ(HealthOf("Brute").health, 90);
}

// A deflected blow uses up the stored answer but not the target. That is why the second impact,
// with no new query in between, lands and takes the 10.
TEST_F(BlowTest, ABlockedBlowCostsStaminaResetsTheAttackAndKeepsTheTarget) {
    Guarded();
    Press({KeyCode::Mouse0});
    ASSERT_TRUE(animator->IsTriggerSet("WeakAttack"));
    input->CheckForEnemyBlock();
    ASSERT_TRUE(input->attackBlocked());
    // Set after the press, because the attack itself costs stamina. The drop from 200 to 150 is
    // then the price of being blocked alone.
    SetStamina(200);
    input->Check4Hit(*jab);
    EXPECT_EQ(HealthOf("Brute").health, 100);
    EXPECT_FLOAT_EQ(controller->currentStamina, 150);
    EXPECT_FALSE(animator->IsTriggerSet("WeakAttack"));
    EXPECT_FALSE(input->attackBlocked());
    EXPECT_EQ(Target(), Brute());
    input->Check4Hit(*jab);
    EXPECT_EQ(HealthOf("Brute").health, 90) << "the next blow without a block query lands";
}

// The jab reaches 1.5 but not 1.6. Out of reach the impact changes nothing: the block stays stored
// and no stamina is taken until Brute is back at 1.5.
TEST_F(BlowTest, ABlockedBlowOutOfReachStaysBlockedForTheNextInReach) {
    Guarded();
    Press({KeyCode::Mouse0});
    input->CheckForEnemyBlock();
    ASSERT_TRUE(input->attackBlocked());
    SetStamina(200);
    Place("Brute", 1.6f);
    input->Check4Hit(*jab);
    EXPECT_TRUE(input->attackBlocked());
    EXPECT_FLOAT_EQ(controller->currentStamina, 200);
    Place("Brute", 1.5f);
    input->Check4Hit(*jab);
    EXPECT_FALSE(input->attackBlocked());
    EXPECT_FLOAT_EQ(controller->currentStamina, 150);
    EXPECT_EQ(HealthOf("Brute").health, 100);
}

TEST_F(BlowTest, AnEnemyBeyondTwoUnitsNeverBlocks) {
    Guarded();
    // Near enough to be targeted, which needs less than 5, but outside the 2 within which an enemy
    // may block.
    Place("Brute", 2.5f);
    Press({KeyCode::Mouse0});
    Frames(1);
    ASSERT_EQ(Target(), Brute());
    input->CheckForEnemyBlock();
    EXPECT_FALSE(input->attackBlocked());
}

// The knife throw and its release.
class ThrowTest : public PlayerCombatInputTest {
protected:
    size_t Knives() { return Spawned("Knife").size(); }
};

// The camera stands at x -6, so away from it is +x. Brute is placed on the opposite side, and a
// player who turned to the enemy would face -x.
TEST_F(ThrowTest, TheThrowTurnsThePlayerAlongTheCameraView) {
    SceneObject* view = Find("/MainCamera");
    view->transform().SetPosition({-6, 3, 0});
    Place("Brute", 1.5f, -math::Right);
    Press({KeyCode::Alpha5});
    EXPECT_GT(glm::dot(player->transform().forward(), math::Right), 0.9999f)
        << "away from the camera, not at the enemy";
    EXPECT_EQ(animator->currentStateName(), "Throw");
    EXPECT_EQ(player->playerSate, PlayerSate::KnifeThrow);
}

// Risen over the fighter against a wall, the camera stands almost above it, a little in front of
// the feet where the fighter leans: the throw still goes the way the camera looks, into the screen.
TEST_F(ThrowTest, TheThrowGoesIntoTheScreenFromACameraBehindOrAbove) {
    struct Case {
        const char* name;
        Vec3 cameraAt, looking;
    };
    // In the second row the look veers to the side, yet the throw keeps to the line from the
    // camera to the fighter. In the third the camera is at x 0.05, so that line points back along
    // -x, and the slight lean of the look towards +x has to decide.
    const Case cases[] = {
        {"behind the fighter, looking at it", {-6, 3, 0}, glm::normalize(Vec3(6, -1.5f, 0))},
        {"behind, looking off to one side: away from the camera still",
         {-6, 3, 0},
         glm::normalize(Vec3(6, -1.5f, 3))},
        {"almost above, a hair in front of the feet", {0.05f, 4.5f, 0}, glm::normalize(Vec3(0.02f, -1, 0))},
    };
    for (const Case& c : cases) {
        // Facing the opposite way first, so a fighter that does not turn fails the check.
        player->transform().SetRotation(math::LookRotation(-math::Right));
        SceneObject* view = Find("/MainCamera");
        view->transform().SetPosition(c.cameraAt);
        view->transform().SetRotation(math::LookRotation(c.looking));
        Press({KeyCode::Alpha5});
        EXPECT_GT(glm::dot(player->transform().forward(), math::Right), 0.999f) << c.name;
        // Lets the throw finish, since a throw key pressed during a throw is refused and the next
        // row would test nothing.
        Frames(120);
    }
}

TEST_F(ThrowTest, WithNoCameraOnTheThrowFollowsTheKitsFollowRig) {
    // With the main camera off, the direction has to come from the follow rig.
    Find("/MainCamera")->SetActive(false);
    Find("/FollowRig")->GetComponent<ThirdPersonCamera>()->Snap();
    Press({KeyCode::Alpha5});
    // The rig looks along +x from the player's left.
    EXPECT_GT(glm::dot(player->transform().forward(), math::Right), 0.9999f);
}

// The knife starts inside the capsule added here. The player faces +z, so a push sideways would
// show in x, and a contact with the body would set dontMove.
TEST_F(ThrowTest, TheKnifeLeavesThroughTheThrowersOwnBody) {
    Find("/Player")->AddComponent<CapsuleCollider>().center = {0, 1, 0};
    Frames(2);
    input->ThrowEvent();
    Frames(5);
    const auto knives = Spawned("Knife");
    ASSERT_EQ(knives.size(), 1u);
    EXPECT_NEAR(knives[0]->transform().position().x, LimbPosition("HandR").x, 1e-3f)
        << "not pushed off its line by the body it starts in";
    EXPECT_FALSE(knives[0]->GetComponent<Knife>()->dontMove());
    // At 100 units a second, five frames carry the knife about 8 units, so 5 is passed with some
    // room.
    EXPECT_GT(knives[0]->transform().position().z, 5) << "it flew on";
}

TEST_F(ThrowTest, TheReleaseSpawnsOneKnifeAtTheRightHandAlongThePlayersForward) {
    // A quarter turn brings the player's forward from +z to +x, so a knife that ignored the
    // player's facing would fail.
    player->transform().SetEulerAngles({0, 90, 0});
    input->ThrowEvent();
    const auto knives = Spawned("Knife");
    ASSERT_EQ(knives.size(), 1u);
    const Knife* knife = knives[0]->GetComponent<Knife>();
    ASSERT_NE(knife, nullptr);
    // No frame has run since the release, so the knife has not started yet and what is read here
    // was set by ThrowEvent itself.
    EXPECT_FALSE(knife->started()) << "the direction is set before the knife's first frame";
    EXPECT_NEAR(glm::distance(knife->direction, math::Right), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(knives[0]->transform().position(), LimbPosition("HandR")), 0, 1e-4f);
    // The absolute value accepts a quaternion and its negative, which are the same rotation.
    EXPECT_GT(std::abs(glm::dot(knives[0]->transform().rotation(), player->transform().rotation())), 0.9999f);
}

// Covers the real clip from key to end. The second press comes five frames in, while the state is
// still KnifeThrow, and must neither release another knife nor keep the player in that state.
TEST_F(ThrowTest, TheThrowClipReleasesOnceAndASecondThrowKeyMidThrowIsRefused) {
    Press({KeyCode::Alpha5});
    Frames(5);
    ASSERT_EQ(player->playerSate, PlayerSate::KnifeThrow);
    Press({KeyCode::Alpha5});
    Frames(40);
    EXPECT_EQ(Knives(), 1u);
    EXPECT_EQ(player->playerSate, PlayerSate::Non) << "the throw is over";
}

// The event can fire with no template set; it must then return without spawning.
TEST_F(ThrowTest, WithoutAKnifeTemplateNothingIsThrown) {
    data->knife = nullptr;
    input->ThrowEvent();
    EXPECT_EQ(Knives(), 0u);
}

}  // namespace
}  // namespace ff::test
