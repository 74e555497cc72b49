#pragma once
// A third-person fighter's locomotion and stamina: walks, runs and sprints relative to the
// camera, turns toward where it goes (or keeps facing an opponent), spends stamina on attacks and sprinting
// and gets it back after a pause, and drives its animator's locomotion and block parameters.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class Input;

class ThirdPersonController : public Component {
    FF_TYPE(ThirdPersonController, Component)
public:
    static void Describe(TypeBuilder<ThirdPersonController>& t);
    static constexpr float kRunThreshold = 0.5f;

    void Start() override;
    void Update() override;

    // One frame of movement, camera-relative. `move` is the input axes (x right, y forward), up
    // to length 1; a short push walks, a full one runs, sprinting runs faster.
    void Move(Vec2 move, const Transform* camera, float deltaTime);
    // While set, the fighter keeps turned toward `point` as it moves away from it or round it
    // (backing off and circling an opponent) instead of turning its back; moving toward it, it
    // turns the way it goes. Cleared with nullptr.
    void FaceWhileMoving(const Vec3* point);
    // The cosine of the angle between the way the fighter goes and the way to the faced point
    // above which it counts as going toward it (60 degrees).
    static constexpr float kTowardFacedPoint = 0.5f;
    // Sprints while `wanted` holds and the fighter is not attacking; stamina runs out, the sprint ends.
    void Sprint(bool wanted);
    // The alive, grounded and not-reacting test every melee attack needs.
    bool MeleeAttackConditions() const;
    void ResetAttackTriggers();
    void ReduceStamina(float amount);
    void SetBlocking(bool blocking);
    void SetUseRootMotion(bool on);

    float walkSpeed = 2;
    float runSpeed = 4;
    float sprintSpeed = 6;
    // Degrees per second the fighter turns toward its movement.
    float rotationSpeed = 720;
    float maxStamina = 200;
    // Stamina per second once the recovery delay has passed.
    float staminaRecovery = 40;
    float staminaRecoveryDelay = 1;
    float sprintStamina = 20;
    bool useRootMotion = false;

    // State the game and the kit keep together.
    float currentStamina = 200;
    bool isDead = false;
    bool isGrounded = true;
    bool isAttacking = false;
    bool inHitReaction = false;
    bool isSprinting = false;
    bool isBlocking = false;
    bool lockMovement = false;
    Vec3 velocity{0};

private:
    void RecoverStamina(float deltaTime);
    // Where the fighter turns this frame, moving along `direction`.
    Quat Facing(const Vec3& direction) const;

    bool _facesPoint = false;
    Vec3 _facePoint{0};
    void Animate(float inputMagnitude);

    float _recoveryWait = 0;
};

}  // namespace ff
