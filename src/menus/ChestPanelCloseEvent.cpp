/*
 * Switches off the object it sits on when OnClose is called, which completes the hiding that
 * Chest::Close begins.
 */
#include "menus/ChestPanelCloseEvent.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(ChestPanelCloseEvent)

void ChestPanelCloseEvent::Describe(TypeBuilder<ChestPanelCloseEvent>& t) {
    t.Operation("OnClose", &ChestPanelCloseEvent::OnClose);
}

void ChestPanelCloseEvent::OnClose() {
    object().SetActive(false);
}

}  // namespace ff
