#pragma once
// Presses user-interface Buttons and drags Sliders with the mouse and with fingers: a press lands
// when a pointer goes up over the same interactable button it went down on, and the button shows
// its pressed look while a pointer that went down on it is over it. A pointer that goes down on
// a slider sets the slider's value from where it is along the slider until it lifts. What the
// pointer is over is the topmost element under it (see DrawOrder) that has a Button or an Image
// that catches presses (`raycastTarget`); an element inside a button or a slider reaches that
// one, and an image drawn over a button blocks it.
#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace ff {

class Button;
class SceneObject;
class Slider;

class UiPointer {
public:
    // Mouse (left button) and finger events. Returns whether the event belongs to a button or a
    // slider: a press on one, a move or the release of a pointer that holds one.
    bool HandleEvent(const SDL_Event& event);

    // The same, for one pointer; positions are screen pixels, y up from the bottom.
    bool PointerDown(std::int64_t pointer, Vec2 screenPoint);
    bool PointerMove(std::int64_t pointer, Vec2 screenPoint);
    bool PointerUp(std::int64_t pointer, Vec2 screenPoint);

    // The topmost element with a Button or a press-catching Image under a screen point, in the loaded scenes.
    static SceneObject* HitTest(Vec2 screenPoint);
    // The button that a press at the screen point would reach, if any.
    static Button* ButtonAt(Vec2 screenPoint);
    // The slider that a press at the screen point would drag, if any.
    static Slider* SliderAt(Vec2 screenPoint);

    static constexpr std::int64_t kMousePointer = -1;
    static constexpr int kMaxPointers = 10;

private:
    struct Pointer {
        bool down = false;
        std::int64_t id = 0;
        Ref<Button> pressed;
        bool over = false;  // over the button it pressed, right now
        Ref<Slider> dragged;
    };

    Pointer* Find(std::int64_t id);
    // A button looks pressed while any pointer that went down on it is over it.
    void RefreshPressedLook(Button& button) const;
    static void Drag(Slider& slider, Vec2 screenPoint);

    std::array<Pointer, kMaxPointers> _pointers;
};

}  // namespace ff
