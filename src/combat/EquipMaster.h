#pragma once
// Weapon keys for a fighter that carries a melee weapon: F picks up the standalone collectable,
// G holsters the weapon and H draws it again. Whether the weapon is drawn also picks the move
// set the fighter's melee manager attacks with.
#include "platform/scene/Component.h"

namespace ff {

class CollectMeleeControl;
class WeaponCollectable;

class EquipMaster : public Component {
    FF_TYPE(EquipMaster, Component)
public:
    static void Describe(TypeBuilder<EquipMaster>& t);

    void Start() override;
    void Update() override;
    // After the animation's events: a drawn weapon is put out of sight while the pistol is out.
    void AfterUpdate() override;

    // A weapon lying within reach is offered: F picks it up.
    bool WeaponInReach() const;
    // The fighter has picked its weapon up, drawn or holstered.
    bool CarriesWeapon() const;

    // The weapon's holder in the hand.
    Ref<SceneObject> orignalWeaponEquipPoint;
    // The holster.
    Ref<SceneObject> dummyWeaponEquipPoint;
    Ref<SceneObject> weaponTransform;
    Ref<WeaponCollectable> collectableStandalone;
    Ref<CollectMeleeControl> collectMeleeControl;
    bool isWeaponEquiped = false;

private:
    // Puts the weapon on `point` at its origin, unturned.
    void MoveWeaponTo(const Ref<SceneObject>& point);
    // The melee manager attacks with the weapon's move set only while it is drawn.
    void ShareEquipped();
    // The power shot puts the pistol in the same fist as a drawn weapon.
    bool PistolInHand() const;
};

}  // namespace ff
