#pragma once
// A weapon lying in the world, ready to be picked up by a fighter's collect-melee control.
#include "platform/scene/Component.h"

namespace ff {

class MeleeWeapon;

class WeaponCollectable : public Component {
    FF_TYPE(WeaponCollectable, Component)
public:
    static void Describe(TypeBuilder<WeaponCollectable>& t);

    Ref<MeleeWeapon> weapon;
    bool collected = false;
};

}  // namespace ff
