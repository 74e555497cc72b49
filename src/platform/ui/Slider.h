#pragma once
// A slider: a value between a minimum and a maximum that the player drags; every change runs
// onValueChanged, as a change of the player's does, and moves the handle to the value's place.
// It can also show its value as a filled bar and as a percentage, and be muted (sent to its
// minimum and back to where it was) from a button.
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class RectTransform;
class Text;

class Slider : public Component {
    FF_TYPE(Slider, Component)
public:
    static void Describe(TypeBuilder<Slider>& t);

    float value() const { return _value; }
    // Clamps to the range (and to whole numbers when asked); runs onValueChanged when it changed.
    void SetValue(float value);
    // The value as a fraction of the range, 0..1 (what the handle's position shows).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // The handle is placed where the loaded value says, once the references are resolved.
    void OnCreate() override;
    // At the minimum: back to the value it had before (the maximum if none); otherwise down to
    // the minimum, remembering the value.
    void ToggleMute();
    bool muted() const { return _value == std::min(minValue, maxValue); }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Holds the keyboard and gamepad focus: left and right move it (see UiFocus).
    bool focused = false;
    Hook onValueChanged;
    // Anchored at the value's fraction of the slider's width (its vertical anchors are kept).
    Ref<RectTransform> handleRect;
    // Stretched from the left edge to the value's fraction of the width.
    Ref<RectTransform> fillRect;
    // Shows the value as a whole percentage of the range ("80%").
    Ref<Text> valueText;
    // Reads "MUTE" while there is something to mute, "UNMUTE" at the minimum.
    Ref<Text> muteLabel;

private:
    void PlaceHandle();
    void ShowValue();

    float _value = 0;
    float _beforeMute = -1;
};

}  // namespace ff
