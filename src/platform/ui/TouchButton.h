#pragma once
// An on-screen button of the touch controls: while a finger or the mouse holds it down, the
// game reads its key code as held, exactly as if the key were pressed (TouchControls does the
// tracking). An unknown code reports nothing. While its key is held, by any device, the button
// is lit, so the player sees the move is on.
#include <vector>

#include "platform/math/Math.h"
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
    void Update() override;

    // Whether a pointer held it in the latest frame.
    bool pressed() const { return _pressed; }
    bool lit() const { return _lit; }

    int keyCode = 0;
    // How far the lit button's colour goes toward white, 0..1.
    float litBrightness = 0.55f;

private:
    friend class TouchControls;
    void Forget();
    void SetLit(bool lit);

    static inline std::vector<TouchButton*> _active;
    bool _pressed = false;
    bool _lit = false;
    // The image's own colour while it is lit, given back when it goes out.
    Color _restColor{1, 1, 1, 1};
};

}  // namespace ff
