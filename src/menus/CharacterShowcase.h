#pragma once
// The shop's stage: of the fighters' display objects, shows only the one the shop is on, turning
// slowly so the player sees it from every side.
#include "platform/scene/Component.h"

namespace ff {

class CharacterSelection;

class CharacterShowcase : public Component {
    FF_TYPE(CharacterShowcase, Component)
public:
    static void Describe(TypeBuilder<CharacterShowcase>& t);

    void Update() override;

    Ref<CharacterSelection> characterSelection;
    float turnSpeed = 30;  // degrees per second of game time
};

}  // namespace ff
