/*
 * Holds a scroll position and announces its changes; ValueAt only converts a place on the bar,
 * leaving SetValue to store it.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Scrollbar)

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    t.Field("size", &Scrollbar::size);
    t.Field("interactable", &Scrollbar::interactable);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
    t.Property("value", &Scrollbar::value, &Scrollbar::SetValue);
    t.Operation("SetValue", &Scrollbar::SetValue);
}

float Scrollbar::ValueAt(float fraction) const {
    const float handle = std::clamp(size, 0.0f, 1.0f);
    // A handle filling the bar has no travel, and the division below would be by zero.
    if (handle >= 1)
        return 0;
    return std::clamp((fraction - handle * 0.5f) / (1 - handle), 0.0f, 1.0f);
}

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value)
        return;
    // Stored before the hook runs, so listeners read the new value.
    _value = value;
    onValueChanged.Invoke();
}

}  // namespace ff
