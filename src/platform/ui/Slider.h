#pragma once
// A slider: a value between a minimum and a maximum that the player drags; every change runs
// onValueChanged, as a change of the player's does, and moves the handle to the value's place.
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class RectTransform;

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

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Holds the keyboard and gamepad focus: left and right move it (see UiFocus).
    bool focused = false;
    Hook onValueChanged;
    // Anchored at the value's fraction of the slider's width (its vertical anchors are kept).
    Ref<RectTransform> handleRect;

private:
    void PlaceHandle();

    float _value = 0;
};

}  // namespace ff
