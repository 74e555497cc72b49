/*
 * Keeps the shared list of active buttons in step with activation and tints a button's Image while
 * its key is held. TouchControls sets _pressed from outside, and Update combines it with the
 * current Input to decide whether the button is lit.
 */
#include "platform/ui/TouchButton.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace ff {

FF_REGISTER_TYPE(TouchButton)

void TouchButton::Describe(TypeBuilder<TouchButton>& t) {
    t.Field("keyCode", &TouchButton::keyCode);
    t.Field("litBrightness", &TouchButton::litBrightness);
    t.Property("Pressed", &TouchButton::pressed);
    t.Property("Lit", &TouchButton::lit);
}

TouchButton::~TouchButton() {
    Forget();
}

void TouchButton::OnActivate() {
    if (std::find(_active.begin(), _active.end(), this) == _active.end())
        _active.push_back(this);
}

void TouchButton::OnDeactivate() {
    Forget();
    _pressed = false;
    SetLit(false);
}

void TouchButton::Update() {
    const Input* input = Input::Current();
    SetLit(_pressed || (input && input->GetKey(keyCode)));
}

void TouchButton::SetLit(bool lit) {
    // Without this exit a second lighting would save the already lit colour as the resting one.
    if (lit == _lit)
        return;
    _lit = lit;
    Image* image = GetComponent<Image>();
    if (!image)
        return;
    if (!lit) {
        image->color = _restColor;
        return;
    }
    _restColor = image->color;
    const Color white{1, 1, 1, std::max(_restColor.a, 0.95f)};
    image->color = math::Lerp(_restColor, white, litBrightness);
    // The blend alone can stop short of the target alpha, so it is set outright: a resting 0.3
    // becomes 0.95.
    image->color.a = white.a;
}

void TouchButton::Forget() {
    std::erase(_active, this);
}

}  // namespace ff
