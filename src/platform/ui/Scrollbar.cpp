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

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    onValueChanged.Invoke();
}

}  // namespace ff
