#pragma once
// The player fighter's state holder: what its animator is doing, the finisher under way, the
// points a finisher places the enemy and aims its camera at, and the pistol props of the power
// shot.
#include "combat/CombatTypes.h"
#include "core/PlayerStateHolder.h"
#include "platform/scene/Component.h"

namespace ff {

class Player : public Component, public PlayerStateHolder {
    FF_TYPE(Player, Component)
public:
    static void Describe(TypeBuilder<Player>& t);

    Transform* PowerShotCameraLookAt() const { return TransformOf(powerShotCameraLookAt); }
    Transform* PowerShotEnemyPosition() const { return TransformOf(powerShotEnemyPosition); }
    Transform* PunchLastAttackCameraLookAt() const { return TransformOf(punchLastAttackCameraLookAt); }
    Transform* PunchLastAttackEnemyPosition() const { return TransformOf(punchLastAttackEnemyPosition); }
    Transform* KickLastAttackCameraLookAt() const { return TransformOf(kickLastAttackCameraLookAt); }
    Transform* KickLastAttackEnemyPosition() const { return TransformOf(kickLastAttackEnemyPosition); }

    PowerShotType powerShotType = PowerShotType::Non;
    Ref<SceneObject> powerShotCameraLookAt;
    Ref<SceneObject> powerShotEnemyPosition;
    Ref<SceneObject> punchLastAttackCameraLookAt;
    Ref<SceneObject> punchLastAttackEnemyPosition;
    Ref<SceneObject> kickLastAttackCameraLookAt;
    Ref<SceneObject> kickLastAttackEnemyPosition;
    Ref<SceneObject> handPistol;
    Ref<SceneObject> sidePistol;
    Ref<SceneObject> muzzleEffect;

private:
    // Bound to the power shot clip's events: draw, fire and holster the pistol.
    void ShowPistol();
    void MuzzleEffect();
    void HidePistol();
    static Transform* TransformOf(const Ref<SceneObject>& object);
};

}  // namespace ff
