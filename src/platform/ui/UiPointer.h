#pragma once
// Presses user-interface Buttons with the mouse and with fingers: a press lands when a pointer
// goes up over the same interactable button it went down on. What the pointer is over is the
// topmost element under it (see DrawOrder) that has a Button or an Image that catches presses
// (`raycastTarget`); an element inside a button presses that button, and an image drawn over a
// button blocks it.
#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace ff {

class Button;
class SceneObject;

class UiPointer {
public:
    // Mouse (left button) and finger events. Returns whether the event belongs to a button: a
    // press on one, or the release of a pointer that pressed one.
    bool HandleEvent(const SDL_Event& event);

    // The same, for one pointer; positions are screen pixels, y up from the bottom.
    bool PointerDown(std::int64_t pointer, Vec2 screenPoint);
    bool PointerUp(std::int64_t pointer, Vec2 screenPoint);

    // The topmost element with a Button or a press-catching Image under a screen point, in the loaded scenes.
    static SceneObject* HitTest(Vec2 screenPoint);
    // The button that a press at the screen point would reach, if any.
    static Button* ButtonAt(Vec2 screenPoint);

    static constexpr std::int64_t kMousePointer = -1;
    static constexpr int kMaxPointers = 10;

private:
    struct Pointer {
        bool down = false;
        std::int64_t id = 0;
        Ref<Button> pressed;
    };

    std::array<Pointer, kMaxPointers> _pointers;
};

}  // namespace ff
