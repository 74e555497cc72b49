/*
 * Shows the shop's current fighter and turns it. Each frame it reads characterIndex from the
 * CharacterSelection it is bound to, activates that fighter, deactivates the rest and rotates the
 * visible one, so paging needs no call into this class.
 */
#include "menus/CharacterShowcase.h"

#include "menus/CharacterSelection.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace ff {

FF_REGISTER_TYPE(CharacterShowcase)

void CharacterShowcase::Describe(TypeBuilder<CharacterShowcase>& t) {
    t.Field("characterSelection", &CharacterShowcase::characterSelection);
    t.Field("turnSpeed", &CharacterShowcase::turnSpeed);
}

void CharacterShowcase::Update() {
    if (!characterSelection)
        return;
    const auto& fighters = characterSelection->charactersObj;
    const float turn = turnSpeed * Engine::Current().clock().deltaTime();
    for (size_t i = 0; i < fighters.size(); ++i) {
        SceneObject* fighter = fighters[i].Get();
        if (!fighter)
            continue;
        const bool shown = static_cast<int>(i) == characterSelection->characterIndex;
        // Compared first, so SetActive is called on a page turn and not each frame.
        if (fighter->activeSelf() != shown)
            fighter->SetActive(shown);
        if (!shown)
            continue;
        // Turned about the stage's upright axis, in quaternions so no Euler wrap-around can jolt it.
        Transform& at = fighter->transform();
        // The new turn is multiplied on the left to apply in the parent's frame; on the right it
        // would follow the fighter's own tilt.
        at.SetLocalRotation(math::Euler(Vec3(0, turn, 0)) * at.localRotation());
    }
}

}  // namespace ff
