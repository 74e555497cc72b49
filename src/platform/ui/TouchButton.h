#pragma once
// An on-screen button of the touch controls: while a finger or the mouse holds it down, the
// game reads its key code as held, exactly as if the key were pressed (TouchControls does the
// tracking). An unknown code reports nothing.
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class TouchButton : public Component {
    FF_TYPE(TouchButton, Component)
public:
    static void Describe(TypeBuilder<TouchButton>& t);
    ~TouchButton() override;

    // The buttons that are active and enabled, in activation order.
    static const std::vector<TouchButton*>& Active() { return _active; }

    void OnActivate() override;
    void OnDeactivate() override;

    // Whether a pointer held it in the latest frame.
    bool pressed() const { return _pressed; }

    int keyCode = 0;

private:
    friend class TouchControls;
    void Forget();

    static inline std::vector<TouchButton*> _active;
    bool _pressed = false;
};

}  // namespace ff
