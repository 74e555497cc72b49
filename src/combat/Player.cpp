/*
 * Publishes the player's state to reflection and swaps the pistol props. The three pistol
 * operations share the same objects and tolerate unset ones; ShowPistol and HidePistol mirror each
 * other, so the pistol appears either in the hand or at the side.
 */
#include "combat/Player.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Player)

void Player::Describe(TypeBuilder<Player>& t) {
    // The field is inherited, so its address has the base class's member pointer type; the cast
    // makes it a member of Player, matching the builder.
    t.Field("playerSate", static_cast<PlayerSate Player::*>(&Player::playerSate));
    t.Field("powerShotType", &Player::powerShotType);
    t.Field("powerShotCameraLookAt", &Player::powerShotCameraLookAt);
    t.Field("powerShotEnemyPosition", &Player::powerShotEnemyPosition);
    t.Field("punchLastAttackCameraLookAt", &Player::punchLastAttackCameraLookAt);
    t.Field("punchLastAttackEnemyPosition", &Player::punchLastAttackEnemyPosition);
    t.Field("kickLastAttackCameraLookAt", &Player::kickLastAttackCameraLookAt);
    t.Field("kickLastAttackEnemyPosition", &Player::kickLastAttackEnemyPosition);
    t.Field("handPistol", &Player::handPistol);
    t.Field("sidePistol", &Player::sidePistol);
    t.Field("muzzleEffect", &Player::muzzleEffect);
    t.Operation("ShowPistol", &Player::ShowPistol);
    t.Operation("MuzzleEffect", &Player::MuzzleEffect);
    t.Operation("HidePistol", &Player::HidePistol);
}

Transform* Player::TransformOf(const Ref<SceneObject>& object) {
    return object ? &object->transform() : nullptr;
}

namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

void Player::ShowPistol() {
    SetActive(handPistol, true);
    SetActive(sidePistol, false);
}

void Player::MuzzleEffect() {
    SetActive(muzzleEffect, true);
}

void Player::HidePistol() {
    SetActive(handPistol, false);
    SetActive(sidePistol, true);
    // MuzzleEffect only switches the effect on, so it is switched off here and can be shown again
    // by the next shot.
    SetActive(muzzleEffect, false);
}

}  // namespace ff
