#pragma once
// The weapon buttons of the touch controls: PICK UP while a weapon lies within the fighter's
// reach, HOLSTER while it is drawn, DRAW while it is holstered; none while there is no weapon.
#include "platform/scene/Component.h"

namespace ff {

class EquipMaster;

class WeaponButtons : public Component {
    FF_TYPE(WeaponButtons, Component)
public:
    static void Describe(TypeBuilder<WeaponButtons>& t);

    void Update() override;

    Ref<SceneObject> pickUpButton;
    Ref<SceneObject> holsterButton;
    Ref<SceneObject> drawButton;

private:
    static const EquipMaster* PlayersWeaponKeys();
    static void Show(const Ref<SceneObject>& button, bool shown);
};

}  // namespace ff
