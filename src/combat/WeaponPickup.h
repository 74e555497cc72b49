#pragma once
// A melee weapon lying on the street: while the player's fighter stands within reach it offers
// itself to the fighter's weapon keys, so that F picks it up; walking off withdraws the offer.
#include "platform/scene/Component.h"

namespace ff {

class EquipMaster;
class WeaponCollectable;

class WeaponPickup : public Component {
    FF_TYPE(WeaponPickup, Component)
public:
    static void Describe(TypeBuilder<WeaponPickup>& t);

    void Start() override;
    void Update() override;

    // How near the fighter must stand, in world units on the ground.
    float reach = 1.6f;
    // The collectable this pickup offers; its own by default.
    Ref<WeaponCollectable> collectable;

private:
    bool InReach(const SceneObject& fighter) const;
    void Offer(EquipMaster& equip);
    void Withdraw(EquipMaster& equip);
};

}  // namespace ff
