#pragma once
// A scroll bar: a position from 0 to 1 over a scrolled list, and the share of the list in view.
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class Scrollbar : public Component {
    FF_TYPE(Scrollbar, Component)
public:
    static void Describe(TypeBuilder<Scrollbar>& t);

    float value() const { return _value; }
    // Clamps to 0..1; runs onValueChanged when it changed.
    void SetValue(float value);

    // The value that puts the handle's middle at `fraction` (0..1) along the bar: where a
    // press or a drag on the bar takes it.
    float ValueAt(float fraction) const;

    // The share of the content that is in view, 0..1 (the handle's length).
    float size = 0.2f;
    // Set once the player has scrolled (bar, drag, wheel, keys): an automatic scroll gives way.
    bool playerMoved = false;
    bool interactable = true;
    Hook onValueChanged;

private:
    float _value = 0;
};

}  // namespace ff
