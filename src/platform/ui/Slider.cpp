#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace ff {

FF_REGISTER_TYPE(Slider)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("interactable", &Slider::interactable);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Field("handleRect", &Slider::handleRect);
    t.Property("value", &Slider::value, &Slider::SetValue);
    t.Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
    t.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    PlaceHandle();
    onValueChanged.Invoke();
}

void Slider::OnCreate() { PlaceHandle(); }

void Slider::PlaceHandle() {
    if (!handleRect) return;
    handleRect->anchorMin.x = handleRect->anchorMax.x = std::clamp(normalizedValue(), 0.0f, 1.0f);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace ff
