#pragma once
// A melee weapon a fighter can hold: the move set it gives its holder's attacks, and whether it
// allows strong attacks.
#include "platform/scene/Component.h"

namespace ff {

class MeleeWeapon : public Component {
    FF_TYPE(MeleeWeapon, Component)
public:
    static void Describe(TypeBuilder<MeleeWeapon>& t);

    int moveSet = 1;
    bool allowStrongAttacks = true;
};

}  // namespace ff
