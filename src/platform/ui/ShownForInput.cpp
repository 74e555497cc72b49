#include "platform/ui/ShownForInput.h"

#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ff {

FF_REGISTER_TYPE(ShownForInput)

void ShownForInput::Describe(TypeBuilder<ShownForInput>& t) {
    t.Field("touch", &ShownForInput::touch);
    t.Field("keyboardMouse", &ShownForInput::keyboardMouse);
    t.Field("gamepad", &ShownForInput::gamepad);
    t.Field("unknown", &ShownForInput::unknown);
}

bool ShownForInput::ShownFor(InputDevice device) const {
    switch (device) {
        case InputDevice::Touch:
            return touch;
        case InputDevice::KeyboardMouse:
            return keyboardMouse;
        case InputDevice::Gamepad:
            return gamepad;
        case InputDevice::Unknown:
            break;
    }
    return unknown;
}

void ShownForInput::OnActivate() {
    Apply();
}

void ShownForInput::Update() {
    Apply();
}

void ShownForInput::Apply() {
    const Input* input = Input::Current();
    const bool shown = ShownFor(input ? input->lastDevice() : InputDevice::Unknown);
    // A canvas is switched off whole, leaving each child as active as the game left it (a
    // weapon's buttons come and go with the weapon); elsewhere the children themselves go.
    if (Canvas* canvas = GetComponent<Canvas>()) {
        if (canvas->enabled() != shown)
            canvas->SetEnabled(shown);
        return;
    }
    for (const auto& child : object().children())
        if (child->activeSelf() != shown)
            child->SetActive(shown);
}

}  // namespace ff
