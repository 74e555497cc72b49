/*
 * Turns input axes into a ground step, a gradual turn and animator parameters, and keeps the
 * stamina that sprinting draws on. Sprint decides the flag that Move reads, so it has to run
 * before Move to count in the same frame. Each spend restarts a wait that Update counts down
 * before stamina flows back. The animator is optional throughout.
 */
#include "platform/melee/ThirdPersonController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterBody.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ThirdPersonController)

void ThirdPersonController::Describe(TypeBuilder<ThirdPersonController>& t) {
    t.Field("walkSpeed", &ThirdPersonController::walkSpeed);
    t.Field("runSpeed", &ThirdPersonController::runSpeed);
    t.Field("sprintSpeed", &ThirdPersonController::sprintSpeed);
    t.Field("rotationSpeed", &ThirdPersonController::rotationSpeed);
    t.Field("maxStamina", &ThirdPersonController::maxStamina);
    t.Field("staminaRecovery", &ThirdPersonController::staminaRecovery);
    t.Field("staminaRecoveryDelay", &ThirdPersonController::staminaRecoveryDelay);
    t.Field("sprintStamina", &ThirdPersonController::sprintStamina);
    t.Field("useRootMotion", &ThirdPersonController::useRootMotion);
    t.Field("currentStamina", &ThirdPersonController::currentStamina);
    t.Field("isDead", &ThirdPersonController::isDead);
    t.Field("isAttacking", &ThirdPersonController::isAttacking);
    t.Field("inHitReaction", &ThirdPersonController::inHitReaction);
    t.Field("lockMovement", &ThirdPersonController::lockMovement);
    t.Property("isSprinting", [](ThirdPersonController& c) { return c.isSprinting; });
    t.Property("isBlocking", [](ThirdPersonController& c) { return c.isBlocking; });
    t.Property("velocity", [](ThirdPersonController& c) { return c.velocity; });
    t.Operation("ReduceStamina", &ThirdPersonController::ReduceStamina);
    t.Operation("SetUseRootMotion", &ThirdPersonController::SetUseRootMotion);
}

void ThirdPersonController::Start() {
    // The starting stamina is a described field of its own, so it may exceed the maximum.
    currentStamina = std::min(currentStamina, maxStamina);
    SetUseRootMotion(useRootMotion);
}

void ThirdPersonController::Update() {
    RecoverStamina(Engine::Current().clock().deltaTime());
}

void ThirdPersonController::Move(Vec2 move, const Transform* camera, float deltaTime) {
    // A diagonal push of (1, 1) has length 1.41 and is cut to 1; shorter pushes keep their length,
    // which picks walk or run below.
    if (glm::length(move) > 1)
        move = glm::normalize(move);
    const float magnitude = glm::length(move);
    if (isDead || lockMovement || magnitude < 1e-3f) {
        velocity = Vec3(0);
        Animate(0);
        return;
    }
    // Forward and right of the camera, flattened onto the ground.
    Vec3 forward = camera ? camera->forward() : math::Forward;
    forward.y = 0;
    // A camera looking straight down has no ground direction left, so world forward stands in.
    forward = glm::length(forward) < 1e-4f ? math::Forward : glm::normalize(forward);
    const Vec3 right = glm::cross(math::Up, forward);
    const Vec3 direction = glm::normalize(forward * move.y + right * move.x);
    const float speed = isSprinting ? sprintSpeed : (magnitude > kRunThreshold ? runSpeed : walkSpeed);
    velocity = direction * speed;
    const Vec3 step = velocity * deltaTime;
    // A CharacterBody, when present, takes the step in place of a direct change to the transform.
    if (auto* body = GetComponent<CharacterBody>())
        body->Move(step);
    else
        transform().Translate(step);
    // At 720 degrees per second and 60 frames per second, the fighter turns at most 12 degrees per
    // frame.
    transform().SetRotation(
        math::RotateTowards(transform().rotation(), Facing(direction), rotationSpeed * deltaTime));
    // Plain movement reaches 1 at most, so 1.5 tells the animator a sprint from a full run.
    Animate(isSprinting ? 1.5f : magnitude);
}

void ThirdPersonController::FaceWhileMoving(const Vec3* point) {
    _facesPoint = point != nullptr;
    // The point is copied, so a moving opponent has to be passed in again to be followed.
    if (point)
        _facePoint = *point;
}

Quat ThirdPersonController::Facing(const Vec3& direction) const {
    if (!_facesPoint)
        return math::LookRotation(direction);
    Vec3 toPoint = _facePoint - transform().position();
    toPoint.y = 0;
    // Standing on the point gives no direction to normalize, so the fighter keeps its present
    // rotation.
    if (glm::length(toPoint) < 1e-3f)
        return transform().rotation();
    toPoint = glm::normalize(toPoint);
    // Heading for it (or past it at a slant) the fighter turns the way it goes, as usual.
    return glm::dot(direction, toPoint) > kTowardFacedPoint ? math::LookRotation(direction)
                                                            : math::LookRotation(toPoint);
}

void ThirdPersonController::Sprint(bool wanted) {
    // The flag holds until the next call, so this has to be called every frame for a sprint to end
    // when stamina does.
    isSprinting = wanted && !isAttacking && currentStamina > 0 && !isDead;
    if (isSprinting)
        ReduceStamina(sprintStamina * Engine::Current().clock().deltaTime());
}

bool ThirdPersonController::MeleeAttackConditions() const {
    return !isDead && isGrounded && !inHitReaction;
}

void ThirdPersonController::ResetAttackTriggers() {
    if (auto* animator = GetComponent<Animator>()) {
        animator->ResetTrigger("WeakAttack");
        animator->ResetTrigger("StrongAttack");
    }
}

void ThirdPersonController::ReduceStamina(float amount) {
    // The clamp lets a spend larger than what is left go through, leaving 0.
    currentStamina = std::clamp(currentStamina - amount, 0.0f, maxStamina);
    _recoveryWait = staminaRecoveryDelay;
}

void ThirdPersonController::RecoverStamina(float deltaTime) {
    // Sprinting renews the wait every frame, so recovery starts only after it stops. The frame
    // that ends the wait restores nothing; from then on, the defaults refill 0 to 200 in 5
    // seconds.
    if (_recoveryWait > 0) {
        _recoveryWait -= deltaTime;
        return;
    }
    currentStamina = std::min(maxStamina, currentStamina + staminaRecovery * deltaTime);
}

void ThirdPersonController::SetBlocking(bool blocking) {
    isBlocking = blocking;
    if (auto* animator = GetComponent<Animator>())
        animator->SetBool("IsBlocking", blocking);
}

// Sets the field and the animator together; writing the field alone after Start leaves the
// animator unchanged.
void ThirdPersonController::SetUseRootMotion(bool on) {
    useRootMotion = on;
    if (auto* animator = GetComponent<Animator>())
        animator->applyRootMotion = on;
}

void ThirdPersonController::Animate(float inputMagnitude) {
    auto* animator = GetComponent<Animator>();
    if (!animator)
        return;
    animator->SetFloat("InputMagnitude", inputMagnitude);
    animator->SetBool("IsSprinting", isSprinting);
    animator->SetBool("IsGrounded", isGrounded);
}

}  // namespace ff
