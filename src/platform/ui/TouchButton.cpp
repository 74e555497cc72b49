#include "platform/ui/TouchButton.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(TouchButton)

void TouchButton::Describe(TypeBuilder<TouchButton>& t) {
    t.Field("keyCode", &TouchButton::keyCode);
    t.Property("Pressed", &TouchButton::pressed);
}

TouchButton::~TouchButton() { Forget(); }

void TouchButton::OnActivate() {
    if (std::find(_active.begin(), _active.end(), this) == _active.end()) _active.push_back(this);
}

void TouchButton::OnDeactivate() {
    Forget();
    _pressed = false;
}

void TouchButton::Forget() { std::erase(_active, this); }

}  // namespace ff
