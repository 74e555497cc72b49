/*
 * Checks each frame how far the player's fighter is, and writes or clears this weapon in the
 * fighter's EquipMaster. The offer lives there and not here, so the pickup keeps no state of its
 * own about it.
 */
#include "combat/WeaponPickup.h"

#include "combat/EquipMaster.h"
#include "level/GameManager.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(WeaponPickup)

void WeaponPickup::Describe(TypeBuilder<WeaponPickup>& t) {
    t.Field("reach", &WeaponPickup::reach);
    t.Field("collectable", &WeaponPickup::collectable);
}

void WeaponPickup::Start() {
    if (!collectable)
        collectable = GetComponent<WeaponCollectable>();
}

void WeaponPickup::Update() {
    const GameManager* match = GameManager::Instance;
    SceneObject* fighter = match ? match->player.Get() : nullptr;
    EquipMaster* equip = fighter ? fighter->GetComponent<EquipMaster>() : nullptr;
    // Once collected, the pickup stops touching the slots, so walking away does not clear a weapon
    // already taken.
    if (!equip || !collectable || collectable->collected)
        return;
    // Comparing with its own collectable keeps a pickup from withdrawing another one's offer.
    const bool offered = equip->collectableStandalone.Get() == collectable.Get();
    const bool near = InReach(*fighter);
    if (near && !offered && !equip->CarriesWeapon())
        Offer(*equip);
    else if (!near && offered)
        Withdraw(*equip);
}

bool WeaponPickup::InReach(const SceneObject& fighter) const {
    Vec3 apart = fighter.transform().position() - transform().position();
    // Height is ignored: 1 unit along x and 1.2 along z is about 1.56, within 1.6.
    apart.y = 0;
    return glm::length(apart) <= reach;
}

void WeaponPickup::Offer(EquipMaster& equip) {
    equip.collectableStandalone = collectable.Get();
    MeleeWeapon* weapon = collectable->weapon.Get();
    equip.weaponTransform = weapon ? &weapon->object() : nullptr;
}

void WeaponPickup::Withdraw(EquipMaster& equip) {
    // Out of reach, the keys must neither pick the weapon up nor carry it off to the holster.
    equip.collectableStandalone = nullptr;
    equip.weaponTransform = nullptr;
}

}  // namespace ff
