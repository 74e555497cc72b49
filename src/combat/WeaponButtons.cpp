/*
 * Sets three buttons each frame from the EquipMaster on the match's current player. It is looked
 * up anew every time, so a replaced fighter is picked up without notice; with no fighter or
 * EquipMaster, all three hide.
 */
#include "combat/WeaponButtons.h"

#include "combat/EquipMaster.h"
#include "level/GameManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(WeaponButtons)

void WeaponButtons::Describe(TypeBuilder<WeaponButtons>& t) {
    t.Field("pickUpButton", &WeaponButtons::pickUpButton);
    t.Field("holsterButton", &WeaponButtons::holsterButton);
    t.Field("drawButton", &WeaponButtons::drawButton);
}

void WeaponButtons::Update() {
    const EquipMaster* equip = PlayersWeaponKeys();
    // True only when equip is non-null, which lets the two lines below dereference it.
    const bool carried = equip && equip->CarriesWeapon();
    Show(pickUpButton, equip && equip->WeaponInReach());
    Show(holsterButton, carried && equip->isWeaponEquiped);
    Show(drawButton, carried && !equip->isWeaponEquiped);
}

const EquipMaster* WeaponButtons::PlayersWeaponKeys() {
    const GameManager* match = GameManager::Instance;
    const SceneObject* fighter = match ? match->player.Get() : nullptr;
    return fighter ? fighter->GetComponent<EquipMaster>() : nullptr;
}

void WeaponButtons::Show(const Ref<SceneObject>& button, bool shown) {
    // Acts only on a change, so SetActive is not called every frame.
    if (button && button->activeSelf() != shown)
        button->SetActive(shown);
}

}  // namespace ff
