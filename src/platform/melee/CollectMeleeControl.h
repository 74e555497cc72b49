#pragma once
// Equips a collected weapon: puts it in the fighter's right-hand holder and hands it to the
// fighter's melee manager.
#include "platform/scene/Component.h"

namespace ff {

class WeaponCollectable;

class CollectMeleeControl : public Component {
    FF_TYPE(CollectMeleeControl, Component)
public:
    static void Describe(TypeBuilder<CollectMeleeControl>& t);

    // Equips the collectable's weapon; a collectable without one changes nothing.
    void HandleCollectable(WeaponCollectable* collectable);

    Ref<SceneObject> rightHandHolder;
};

}  // namespace ff
