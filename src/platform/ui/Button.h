#pragma once
// A button: a press runs its onClick hook, but only while the button is active in the hierarchy
// and interactable. A press on a shown button that is not interactable runs onRefused, so a
// locked button can answer (a shake, a sound) instead of ignoring the player. It can be pressed
// with a pointer, a finger, or the keys and gamepad through the focus.
#include <string>

#include "platform/log/Result.h"
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class Button : public Component {
    FF_TYPE(Button, Component)
public:
    static void Describe(TypeBuilder<Button>& t);

    // A player's press. Fails with why nothing happened, if nothing did.
    Status Press();

    bool interactable = true;
    // Held down by a pointer or touch right now: drawn darker and slightly smaller.
    bool pressed = false;
    // Under the mouse right now: drawn a little lighter.
    bool hovered = false;
    // Holds the keyboard and gamepad focus: drawn with a ring (see UiFocus).
    bool focused = false;
    // The screen's way back: Esc and the gamepad's B press it (see UiFocus).
    bool cancel = false;
    Hook onClick;
    Hook onRefused;
};

}  // namespace ff
