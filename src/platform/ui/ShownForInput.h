#pragma once
// Shows its children only for the devices the player may be using them with: on-screen touch
// controls come up at the first touch and go once a keyboard, mouse or gamepad is used; key
// hints show for the keyboard, button hints for a gamepad. Before any device has been used (and
// in headless runs) the children are shown if `unknown` says so.
#include "platform/scene/Component.h"

namespace ff {

enum class InputDevice;

class ShownForInput : public Component {
    FF_TYPE(ShownForInput, Component)
public:
    static void Describe(TypeBuilder<ShownForInput>& t);

    void OnActivate() override;
    void Update() override;
    // Whether the children are shown while `device` is the one in use.
    bool ShownFor(InputDevice device) const;

    bool touch = true;
    bool keyboardMouse = true;
    bool gamepad = true;
    bool unknown = true;

private:
    void Apply();
};

}  // namespace ff
