#pragma once
// Plays every screen with the keys or a gamepad alone: one button or slider at a time holds the
// focus (drawn with a ring); the arrows, the d-pad and the left stick move it to the nearest
// element that way, Tab and Shift+Tab step through in reading order, Enter, Space and the
// gamepad's A press it, and Esc and B press the screen's way back. A focused slider moves with
// left and right. Page Up/Down, Home/End and the shoulder buttons scroll a list.
//
// Nothing is registered: any interactable button or slider that a press at its centre would
// reach (see UiPointer) can take the focus, so a panel shown over a screen takes the focus to
// itself, and a new panel's buttons join without work. The way back is the reachable button
// marked `cancel`, or else one named as a way back usually is ("BackButton", "CloseButton", ...).
#include <SDL2/SDL_events.h>

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class Button;
class SceneObject;
class Slider;

class UiFocus {
public:
    enum class Step { Left, Right, Up, Down, Next, Previous };

    // Key and gamepad events; returns whether the event was used.
    bool HandleEvent(const SDL_Event& event);

    // Moves the focus one step (the first step focuses the element nearest the screen's centre).
    // False when there is nothing to focus.
    bool Move(Step step);
    // Presses the focused button; false when none is focused.
    bool Activate();
    // Presses the way back of the topmost screen; false when it has none.
    bool Back();
    // Scrolls the list in view by `pages` of its width (negative: back).
    bool Page(float pages);
    // Drops the focus (the mouse took over).
    void Clear();

    Button* focusedButton() const { return _button.Get(); }
    Slider* focusedSlider() const { return _slider.Get(); }

    // A focusable element and where it is on the screen.
    struct Target {
        Button* button = nullptr;
        Slider* slider = nullptr;
        SceneObject* object = nullptr;
        Rect rect;
    };
    // Everything that can take the focus now, in reading order (top to bottom, left to right).
    static std::vector<Target> Targets();
    // The target the focus moves to from `from` by `step`, or -1.
    static int Nearest(const std::vector<Target>& targets, const Rect& from, Step step);

    // The share of a slider's range one left or right press moves it.
    static constexpr float kSliderStep = 0.1f;
    // How far the left stick must lean (of its full travel) to step the focus.
    static constexpr float kStickLean = 0.6f;

private:
    void Focus(const Target& target);
    bool StillFocusable(const std::vector<Target>& targets, int& index) const;
    bool NudgeSlider(float direction);
    bool StickMoved(const SDL_ControllerAxisEvent& axis);
    bool KeyDown(const SDL_KeyboardEvent& key);
    bool ControllerButton(std::uint8_t button);

    Ref<Button> _button;
    Ref<Slider> _slider;
    // The stick has to come back to the middle before it steps again.
    bool _stickLeaning = false;
};

}  // namespace ff
