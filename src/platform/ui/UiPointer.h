#pragma once
// Presses user-interface Buttons and drags Sliders with the mouse and with fingers: a press lands
// when a pointer goes up over the same interactable button it went down on, and the button shows
// its pressed look while a pointer that went down on it is over it. A pointer that goes down on
// a slider sets the slider's value from where it is along the slider until it lifts. What the
// pointer is over is the topmost element under it (see DrawOrder) that has a Button or an Image
// that catches presses (`raycastTarget`); an element inside a button or a slider reaches that
// one, and an image drawn over a button blocks it. A press inside a ScrollView that moves further
// than a small threshold becomes a drag of the view (and presses no button); a press on a scroll
// bar moves it to there and drags it; the wheel scrolls the view under the mouse.
#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace ff {

class Button;
class SceneObject;
class ScrollView;
class Scrollbar;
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
    // Wheel notches (`notches.y` > 0 away from the player) over a screen point.
    bool Wheel(Vec2 screenPoint, Vec2 notches);

    // The topmost element with a Button or a press-catching Image under a screen point, in the loaded scenes.
    static SceneObject* HitTest(Vec2 screenPoint);
    // The button that a press at the screen point would reach, if any.
    static Button* ButtonAt(Vec2 screenPoint);
    // The slider that a press at the screen point would drag, if any.
    static Slider* SliderAt(Vec2 screenPoint);
    // The scroll view a wheel turned at the screen point scrolls: the one under it, else the
    // first one shown, if any.
    static ScrollView* ScrollViewAt(Vec2 screenPoint);

    // Screen pixels a press may wander inside a scroll view and still be a press.
    static constexpr float kDragThreshold = 12;
    // Reference pixels one wheel notch scrolls.
    static constexpr float kWheelStep = 170;

    static constexpr std::int64_t kMousePointer = -1;
    static constexpr int kMaxPointers = 10;

private:
    struct Pointer {
        bool down = false;
        std::int64_t id = 0;
        Ref<Button> pressed;
        bool over = false;  // over the button it pressed, right now
        Ref<Slider> dragged;
        Ref<ScrollView> view;    // the scroll view the press began in
        bool scrolling = false;  // the press has become a drag of `view`
        Ref<Scrollbar> bar;      // the scroll bar being dragged
        Vec2 downAt{0};
        Vec2 lastAt{0};
    };

    Pointer* Find(std::int64_t id);
    // A button looks pressed while any pointer that went down on it is over it.
    void RefreshPressedLook(Button& button) const;
    static void Drag(Slider& slider, Vec2 screenPoint);
    static void Drag(Scrollbar& bar, Vec2 screenPoint);
    // Moves the pointer's scroll view once it has wandered past the threshold; true while it drags.
    bool DragView(Pointer& p, Vec2 screenPoint);

    // The button under the mouse, lit while it is there.
    void Hover(Vec2 screenPoint);

    std::array<Pointer, kMaxPointers> _pointers;
    Ref<Button> _hovered;
};

}  // namespace ff
