/*
 * Holds the scene references of one chest and whether it has been opened, while Chest makes the
 * decisions.
 */
#include "menus/ChestButtonsData.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace ff {

FF_REGISTER_TYPE(ChestButtonsData)

void ChestButtonsData::Describe(TypeBuilder<ChestButtonsData>& t) {
    t.Field("button", &ChestButtonsData::button);
    t.Field("closeChest", &ChestButtonsData::closeChest);
    t.Field("openChest", &ChestButtonsData::openChest);
    t.Field("shine", &ChestButtonsData::shine);
    t.Property("IsOpen", &ChestButtonsData::IsOpen, &ChestButtonsData::SetIsOpen);
}

// Looked up afresh on each call. It is null when the closed chest is unset or has no animator, so
// callers must check.
Animator* ChestButtonsData::GetCloseChestAnimator() const {
    return closeChest ? closeChest->GetComponent<Animator>() : nullptr;
}

}  // namespace ff
