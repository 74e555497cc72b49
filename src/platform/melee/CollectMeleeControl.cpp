/*
 * Moves a collectable's weapon onto the fighter and equips it through the MeleeManager on the same
 * object.
 */
#include "platform/melee/CollectMeleeControl.h"

#include "platform/melee/MeleeManager.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CollectMeleeControl)

void CollectMeleeControl::Describe(TypeBuilder<CollectMeleeControl>& t) {
    t.Field("rightHandHolder", &CollectMeleeControl::rightHandHolder);
    t.Operation("HandleCollectable", &CollectMeleeControl::HandleCollectable);
}

void CollectMeleeControl::HandleCollectable(WeaponCollectable* collectable) {
    if (!collectable || !collectable->weapon)
        return;
    MeleeWeapon& weapon = *collectable->weapon;
    if (rightHandHolder) {
        weapon.object().SetParent(rightHandHolder.Get(), /*worldPositionStays=*/false);
        // Together with the parenting above, this drops the weapon's old world pose, so it sits
        // exactly at the holder.
        weapon.transform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
    }
    // The manager treats an inactive weapon as unarmed, so equipping alone would not be enough.
    weapon.object().SetActive(true);
    if (auto* manager = GetComponent<MeleeManager>())
        manager->Equip(&weapon);
    collectable->collected = true;
}

}  // namespace ff
