/*
 * Handles one collectable melee weapon by keyboard: one key collects it, one moves it to the dummy
 * point and one brings it back to the original point. Each key sets isWeaponEquiped, which
 * ShareEquipped copies to the MeleeManager at Start and on every Update. AfterUpdate uses the same
 * flag to hide the weapon while a pistol is in hand.
 */
#include "combat/EquipMaster.h"

#include "combat/Player.h"
#include "platform/input/Input.h"
#include "platform/melee/CollectMeleeControl.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(EquipMaster)

void EquipMaster::Describe(TypeBuilder<EquipMaster>& t) {
    t.Field("orignalWeaponEquipPoint", &EquipMaster::orignalWeaponEquipPoint);
    t.Field("dummyWeaponEquipPoint", &EquipMaster::dummyWeaponEquipPoint);
    t.Field("weaponTransform", &EquipMaster::weaponTransform);
    t.Field("collectableStandalone", &EquipMaster::collectableStandalone);
    t.Field("isWeaponEquiped", &EquipMaster::isWeaponEquiped);
    t.Property("collectMeleeControl", [](EquipMaster& e) { return e.collectMeleeControl; });
    t.Property("WeaponInReach", &EquipMaster::WeaponInReach);
    t.Property("CarriesWeapon", &EquipMaster::CarriesWeapon);
}

void EquipMaster::Start() {
    collectMeleeControl = GetComponent<CollectMeleeControl>();
    // Gives the manager the authored starting value before any key is pressed.
    ShareEquipped();
}

void EquipMaster::Update() {
    if (const Input* input = Input::Current()) {
        if (input->GetKeyDown(KeyCode::F)) {
            // The collectable is passed on even when it is empty, and the flag is set whatever the
            // outcome, so isWeaponEquiped alone does not show that a weapon is carried;
            // CarriesWeapon does.
            if (collectMeleeControl)
                collectMeleeControl->HandleCollectable(collectableStandalone.Get());
            isWeaponEquiped = true;
        }
        if (input->GetKeyDown(KeyCode::G)) {
            MoveWeaponTo(dummyWeaponEquipPoint);
            isWeaponEquiped = false;
        }
        // The keys are tested in turn, so with G and H pressed in the same frame the weapon ends
        // at the original point and equipped.
        if (input->GetKeyDown(KeyCode::H)) {
            MoveWeaponTo(orignalWeaponEquipPoint);
            isWeaponEquiped = true;
        }
    }
    ShareEquipped();
}

void EquipMaster::AfterUpdate() {
    // Until the weapon is collected its visibility is left alone, so it stays as placed in the
    // level.
    if (!CarriesWeapon())
        return;
    // Hidden only when both are true; a weapon at the dummy point stays visible beside a drawn
    // pistol.
    const bool shown = !(isWeaponEquiped && PistolInHand());
    if (weaponTransform->activeSelf() != shown)
        weaponTransform->SetActive(shown);
}

bool EquipMaster::PistolInHand() const {
    const Player* player = GetComponent<Player>();
    return player && player->handPistol && player->handPistol->activeSelf();
}

bool EquipMaster::WeaponInReach() const {
    return collectableStandalone && !collectableStandalone->collected;
}

bool EquipMaster::CarriesWeapon() const {
    return weaponTransform && collectableStandalone && collectableStandalone->collected;
}

void EquipMaster::MoveWeaponTo(const Ref<SceneObject>& point) {
    // With no point to go to, the weapon stays where it is rather than dropping to the scene root.
    if (!weaponTransform || !point)
        return;
    weaponTransform->SetParent(point.Get(), /*worldPositionStays=*/false);
    // Clears the local offset and rotation so the weapon sits exactly on its new parent.
    weaponTransform->transform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
}

void EquipMaster::ShareEquipped() {
    // Looked up on each call, so an object without a MeleeManager is simply skipped.
    if (auto* manager = GetComponent<MeleeManager>())
        manager->rightHandEquipped = isWeaponEquiped;
}

}  // namespace ff
