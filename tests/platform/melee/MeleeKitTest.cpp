/*
 * Exercises the melee kit in a small scene: camera-relative movement, sprinting and stamina, the
 * conditions for attacking, weapon pick-up with its move sets, and the follow camera. The scene
 * builder makes the objects, and the fixture then looks up the fighter's parts for the tests.
 * Movement tests call the controller directly with a time step of their own, while stamina
 * recovery, destruction and the camera advance through engine frames. Several tests set the
 * controller's state fields by hand to bring about a condition.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/melee/CollectMeleeControl.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/ThirdPersonCamera.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// A fighter with the kit's parts, a bat lying on the ground, and a follow camera.
class MeleeKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Inside the builder, fighter and manager are local references that hide the fixture's
        // pointers of the same name. Those are filled in only after the scene has loaded.
        engine.scenes().RegisterScene("yard", [](Scene& scene) {
            SceneObject& fighter = scene.CreateObject("Fighter");
            fighter.AddComponent<ThirdPersonController>();
            auto& manager = fighter.AddComponent<MeleeManager>();
            manager.moveSets = {MoveSet{}, MoveSet{}};
            manager.moveSets[0].id = 0;
            manager.moveSets[0].attackIds = {1, 2, 3};
            manager.moveSets[0].staminaCost = 15;
            // The id 4 is what links this move set to the bat, whose moveSet is 4 as well. Set 0
            // is the one used with empty hands.
            manager.moveSets[1].id = 4;
            manager.moveSets[1].attackIds = {7};
            manager.moveSets[1].staminaCost = 30;
            auto& collect = fighter.AddComponent<CollectMeleeControl>();
            // The hand is two levels below the fighter, and a weapon picked up becomes its child.
            collect.rightHandHolder = &fighter.CreateChild("Hips").CreateChild("HandR");
            SceneObject& bat = scene.CreateObject("Bat");
            bat.transform().SetPosition({5, 0, 5});
            bat.AddComponent<MeleeWeapon>().moveSet = 4;
            bat.AddComponent<WeaponCollectable>().weapon = bat.GetComponent<MeleeWeapon>();
            SceneObject& camera = scene.CreateObject("Camera");
            camera.AddComponent<ThirdPersonCamera>().target = fighter;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("yard"));
        engine.Frame();
        fighter = engine.scenes().FindObject("/Fighter");
        controller = fighter->GetComponent<ThirdPersonController>();
        manager = fighter->GetComponent<MeleeManager>();
    }
    Engine engine;
    SceneObject* fighter = nullptr;
    ThirdPersonController* controller = nullptr;
    MeleeManager* manager = nullptr;
};

TEST_F(MeleeKitTest, MovementIsRelativeToTheCameraAndTurnsTheFighter) {
    SceneObject camera("Cam");
    camera.transform().SetEulerAngles({20, 90, 0});  // looking along +x, tilted down
    // A step of one whole second makes the distance travelled equal to the run speed, so the
    // position can be compared with it directly.
    controller->Move({0, 1}, &camera.transform(), 1.0f);
    EXPECT_NEAR(fighter->transform().position().x, controller->runSpeed, 1e-4f);
    EXPECT_NEAR(fighter->transform().position().z, 0, 1e-4f);
    EXPECT_NEAR(fighter->transform().position().y, 0, 1e-4f) << "the camera's tilt does not lift the fighter";
    EXPECT_NEAR(glm::dot(fighter->transform().forward(), Vec3(1, 0, 0)), 1, 1e-3f);
}

// Facing an opponent 3 m ahead (+z) with the camera behind: backing off walks away still facing
// it, a sidestep circles it without turning the back to it, and once the opponent is let go the
// fighter turns to where it goes again.
TEST_F(MeleeKitTest, FacingAnOpponentTheFighterBacksOffAndCirclesWithoutTurningRound) {
    const Vec3 opponent{0, 0, 3};
    controller->FaceWhileMoving(&opponent);
    struct Case {
        const char* name;
        Vec2 move;
        Vec3 travels;  // the direction the fighter moves
    };
    const Case cases[] = {
        {"backing off", {0, -1}, {0, 0, -1}},
        {"stepping left", {-1, 0}, {-1, 0, 0}},
        {"stepping right", {1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts again at the origin facing +z, so no turn or distance carries over from
        // the last one.
        fighter->transform().SetPosition(Vec3(0));
        fighter->transform().SetRotation(Quat(1, 0, 0, 0));
        // Ten frames are 1/6 s. At a run speed of 4 a sidestep covers about 0.67 m, which puts the
        // opponent some 12.5 degrees off +z. A fighter that had not turned would score about 0.976
        // and fail the 0.99 limit.
        for (int frame = 0; frame < 10; ++frame) controller->Move(c.move, nullptr, 1.0f / 60);
        const Vec3 at = fighter->transform().position();
        EXPECT_GT(glm::dot(glm::normalize(at), c.travels), 0.99f) << c.name;
        Vec3 toOpponent = opponent - at;
        // Height is dropped so that only the level direction is compared.
        toOpponent.y = 0;
        EXPECT_GT(glm::dot(fighter->transform().forward(), glm::normalize(toOpponent)), 0.99f)
            << c.name << ": still facing it";
    }
    controller->FaceWhileMoving(nullptr);
    // Half a second is allowed for the turn, because the fighter starts out facing the opponent
    // and has to come round to -z.
    for (int frame = 0; frame < 30; ++frame) controller->Move({0, -1}, nullptr, 1.0f / 60);
    EXPECT_GT(glm::dot(fighter->transform().forward(), Vec3(0, 0, -1)), 0.99f)
        << "let go, it turns to where it goes";
}

TEST_F(MeleeKitTest, AShortPushWalksAFullOneRunsAndSprintingRunsFaster) {
    struct Case {
        Vec2 move;
        bool sprint;
        float speed;
    };
    // A push of 0.3 walks at 2, a full one runs at 4 and sprints at 6. The last row pushes with a
    // length of 3 and must still give 4, so an overlong input gains no speed.
    const Case cases[] = {{{0, 0.3f}, false, 2}, {{0, 1}, false, 4}, {{0, 1}, true, 6}, {{0, 3}, false, 4}};
    for (const auto& c : cases) {
        // Sprinting is remembered between calls, so it is set for each case; otherwise the last
        // row would still be sprinting.
        controller->Sprint(c.sprint);
        controller->Move(c.move, nullptr, 1.0f / 60);
        EXPECT_NEAR(glm::length(controller->velocity), c.speed, 1e-4f) << c.move.y << " sprint " << c.sprint;
    }
}

TEST_F(MeleeKitTest, SprintingNeedsStaminaAndStopsWhileAttacking) {
    controller->Sprint(true);
    EXPECT_TRUE(controller->isSprinting);
    controller->isAttacking = true;
    // Asking to sprint again checks the conditions anew, and a refusal ends a sprint already under
    // way.
    controller->Sprint(true);
    EXPECT_FALSE(controller->isSprinting);
    controller->isAttacking = false;
    controller->currentStamina = 0;
    controller->Sprint(true);
    EXPECT_FALSE(controller->isSprinting);
}

TEST_F(MeleeKitTest, StaminaComesBackOnlyAfterTheRecoveryDelay) {
    // Taking 150 leaves 50, so the fighter starts with 200.
    controller->ReduceStamina(150);
    EXPECT_FLOAT_EQ(controller->currentStamina, 50);
    for (int i = 0; i < 54; ++i) engine.Frame();  // 0.9 s
    EXPECT_FLOAT_EQ(controller->currentStamina, 50);
    for (int i = 0; i < 66; ++i) engine.Frame();  // 1.1 s more
    // In all, 120 frames or 2 s have passed. Less a delay of 1 s, that leaves 1 s of recovery at
    // 40 a second: 50 + 40 = 90. The tolerance of 1.5 allows for about two frames, at 0.67 each.
    EXPECT_NEAR(controller->currentStamina, 50 + 40 * 1.0f, 1.5f);
    controller->ReduceStamina(1000);
    EXPECT_FLOAT_EQ(controller->currentStamina, 0) << "never below zero";
}

TEST_F(MeleeKitTest, AttacksNeedTheFighterAliveGroundedAndNotReacting) {
    EXPECT_TRUE(controller->MeleeAttackConditions());
    controller->inHitReaction = true;
    EXPECT_FALSE(controller->MeleeAttackConditions());
    // Each flag is put back before the next one changes, so every refusal has a single cause.
    controller->inHitReaction = false;
    controller->isGrounded = false;
    EXPECT_FALSE(controller->MeleeAttackConditions());
    controller->isGrounded = true;
    controller->isDead = true;
    EXPECT_FALSE(controller->MeleeAttackConditions());
}

TEST_F(MeleeKitTest, TheMoveSetIsTheWeaponsOnlyWhileItIsInTheHand) {
    EXPECT_EQ(manager->CurrentMoveSet(), MeleeManager::kUnarmed);
    EXPECT_EQ(manager->CurrentAttackWeapon(), nullptr);
    auto* bat = engine.scenes().FindObject("/Bat");
    // The bat lay at (5, 0, 5); picking it up moves it under the hand with no offset left.
    fighter->GetComponent<CollectMeleeControl>()->HandleCollectable(bat->GetComponent<WeaponCollectable>());
    EXPECT_EQ(bat->parent()->name(), "HandR");
    EXPECT_NEAR(glm::length(bat->transform().localPosition()), 0, 1e-5f);
    EXPECT_EQ(manager->CurrentMoveSet(), 4);
    EXPECT_FLOAT_EQ(manager->GetAttackStaminaCost(), 30);

    manager->rightHandEquipped = false;  // holstered
    EXPECT_EQ(manager->CurrentMoveSet(), 0);
    manager->rightHandEquipped = true;
    // A weapon still in the hand but switched off does not count, and the fighter falls back to
    // the unarmed set.
    bat->SetActive(false);
    EXPECT_EQ(manager->CurrentMoveSet(), 0);
    bat->SetActive(true);
    Destroy(*bat);
    // The frame lets the destruction go through before the manager is asked again; it must then
    // cope with a weapon that is gone.
    engine.Frame();
    EXPECT_EQ(manager->CurrentMoveSet(), 0);
}

TEST_F(MeleeKitTest, AttackIdentifiersComeInTurnFromTheCurrentMoveSet) {
    EXPECT_EQ(manager->GetAttackID(), 1);
    EXPECT_EQ(manager->GetAttackID(), 2);
    EXPECT_EQ(manager->GetAttackID(), 3);
    // Each call moves on by one, and after the third identifier the turn wraps round to the first.
    EXPECT_EQ(manager->GetAttackID(), 1);
    EXPECT_FLOAT_EQ(manager->GetAttackStaminaCost(), 15);
}

TEST_F(MeleeKitTest, TheFollowCameraSettlesBehindAndAboveItsTarget) {
    auto* camera = engine.scenes().FindObject("/Camera")->GetComponent<ThirdPersonCamera>();
    fighter->transform().SetPosition({10, 0, 10});
    // The camera eases towards its place, so 240 frames, or 4 s, are given for it to settle.
    for (int i = 0; i < 240; ++i) engine.Frame();
    const Vec3 at = camera->transform().position();
    EXPECT_NEAR(at.x, 10, 0.05f);
    EXPECT_NEAR(at.y, 3, 0.05f);
    // The target stands at (10, 0, 10) facing +z, so a camera at (10, 3, 4) is 6 behind and 3
    // above it.
    EXPECT_NEAR(at.z, 4, 0.05f);
    // Looking from there straight at the target's position would give 6 / sqrt(45), about 0.89, so
    // 0.8 leaves room for a different aiming height.
    EXPECT_GT(glm::dot(camera->transform().forward(), Vec3(0, 0, 1)), 0.8f);
}

}  // namespace
}  // namespace ff
