#include "platform/ui/PanelToggle.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(PanelToggle)

void PanelToggle::Describe(TypeBuilder<PanelToggle>& t) {
    t.Field("closeWithParent", &PanelToggle::closeWithParent);
    t.Property("isOpen", &PanelToggle::isOpen);
    t.Operation("Open", &PanelToggle::Open);
    t.Operation("Close", &PanelToggle::Close);
    t.Operation("Toggle", &PanelToggle::Toggle);
}

void PanelToggle::Open() {
    object().SetActive(true);
}

void PanelToggle::Close() {
    object().SetActive(false);
}

void PanelToggle::Toggle() {
    object().SetActive(!object().activeSelf());
}

bool PanelToggle::isOpen() const {
    return object().activeInHierarchy();
}

void PanelToggle::OnDeactivate() {
    // Only when the holder hid it, not when it closed itself or this component was disabled. The
    // holder is already inactive, so clearing our own flag starts no second pass over the children.
    const SceneObject* holder = object().parent();
    if (closeWithParent && object().activeSelf() && holder && !holder->activeInHierarchy())
        object().SetActive(false);
}

}  // namespace ff
