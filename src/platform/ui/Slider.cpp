/*
 * Keeps a value within a range and mirrors it in the handle, fill bar and labels. Changes by
 * fraction and by mute go through SetValue, which stores the value, updates those parts and then
 * runs the hook, so listeners find everything up to date. The linked parts are optional.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(Slider)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("interactable", &Slider::interactable);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("valueText", &Slider::valueText);
    t.Field("muteLabel", &Slider::muteLabel);
    t.Operation("ToggleMute", &Slider::ToggleMute);
    t.Property("value", &Slider::value, &Slider::SetValue);
    t.Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
    t.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    // The bounds are sorted because clamp needs them in order, which lets a slider run backwards
    // from a larger minValue.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers)
        value = std::round(value);
    if (value == _value)
        return;
    _value = value;
    PlaceHandle();
    onValueChanged.Invoke();
}

void Slider::OnCreate() {
    // SetValue places the parts only on a change, so a slider still at its initial value depends
    // on this call.
    PlaceHandle();
}

void Slider::ToggleMute() {
    const float low = std::min(minValue, maxValue);
    if (!muted()) {
        // Must come before SetValue, which overwrites the current value.
        _beforeMute = _value;
        SetValue(low);
        return;
    }
    // In a range of 0 to 1, a slider muted at 0.8 returns to 0.8; one that started at 0 has
    // nothing remembered and goes to 1.
    SetValue(_beforeMute > low ? _beforeMute : std::max(minValue, maxValue));
    _beforeMute = -1;
}

void Slider::PlaceHandle() {
    // The initial 0 can lie outside the range: with 5 to 10 the fraction is -1, held here to 0.
    const float fraction = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (handleRect)
        handleRect->anchorMin.x = handleRect->anchorMax.x = fraction;
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = fraction;
    }
    ShowValue();
}

void Slider::ShowValue() {
    if (valueText)
        valueText->text = std::to_string(static_cast<int>(std::lround(normalizedValue() * 100))) + "%";
    if (muteLabel)
        muteLabel->text = muted() ? "UNMUTE" : "MUTE";
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace ff
