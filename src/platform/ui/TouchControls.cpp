/*
 * Turns SDL finger and mouse events into entries of a fixed pointer table, and the table into one
 * InputFrame per Poll. PointerDown fixes a pointer's role, PointerMove updates what it drags or
 * covers, and PointerUp empties its slot. Tap gathers key codes in _tapped between polls, so Poll
 * can report a press that is already over. Poll also writes _pressed on the buttons, which their
 * own Update then reads to light them.
 */
#include "platform/ui/TouchControls.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/VirtualJoystick.h"

namespace ff {
namespace {

// Another element drawn over the control at the point (a pause panel over the fight's buttons).
bool Covered(const SceneObject& control, Vec2 screenPoint) {
    // A hit on the control itself or on a child such as its label does not cover it. The draw
    // order is compared as well because the hit may lie underneath, when the control itself does
    // not catch pointer hits.
    const SceneObject* hit = UiPointer::HitTest(screenPoint);
    return hit && hit != &control && !hit->IsDescendantOf(control) && CompareDrawOrder(*hit, control) > 0;
}

template <class T>
T* TopmostAt(const std::vector<T*>& controls, Vec2 screenPoint) {
    T* best = nullptr;
    for (T* control : controls) {
        if (!control->isActiveAndEnabled() || Canvas::Hidden(control->object()))
            continue;
        if (!Canvas::ScreenRectOf(control->object(), Screen::size()).Contains(screenPoint))
            continue;
        if (!best || CompareDrawOrder(control->object(), best->object()) > 0)
            best = control;
    }
    // Only the winner is checked for cover: if something is drawn over it, the point counts as on
    // no control at all, not on a lower one.
    return best && !Covered(best->object(), screenPoint) ? best : nullptr;
}

}  // namespace

bool TouchControls::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            return PointerDown(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERMOTION:
            return PointerMove(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERUP:
            PointerMove(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
            return PointerUp(event.tfinger.fingerId);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches. The finger events already handle
            // those, so taking both would give one touch two pointers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vec2 point = Screen::FromWindow(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                return PointerDown(kMousePointer, point);
            PointerMove(kMousePointer, point);
            return PointerUp(kMousePointer);
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            return PointerMove(kMousePointer, Screen::FromWindow(event.motion.x, event.motion.y));
        default:
            return false;
    }
}

TouchControls::Pointer* TouchControls::Find(std::int64_t id) {
    for (Pointer& p : _pointers)
        if (p.down && p.id == id)
            return &p;
    return nullptr;
}

TouchButton* TouchControls::ButtonAt(Vec2 screenPoint) {
    return TopmostAt(TouchButton::Active(), screenPoint);
}

VirtualJoystick* TouchControls::JoystickAt(Vec2 screenPoint) {
    return TopmostAt(VirtualJoystick::Active(), screenPoint);
}

void TouchControls::Tap(int keyCode) {
    // Codes outside the bitset stop here, since std::bitset::set throws for a position past its
    // size; 0 is dropped too.
    if (keyCode > 0 && keyCode < kKeyCodeLimit)
        _tapped.set(static_cast<size_t>(keyCode));
}

bool TouchControls::PointerDown(std::int64_t id, Vec2 screenPoint) {
    Pointer* pointer = Find(id);
    if (!pointer) {
        for (Pointer& p : _pointers)
            if (!p.down) {
                pointer = &p;
                break;
            }
    }
    // More fingers than the screen tracks: the extra ones do nothing.
    if (!pointer)
        return false;
    *pointer = Pointer{};
    pointer->id = id;
    pointer->position = screenPoint;
    TouchButton* button = ButtonAt(screenPoint);
    VirtualJoystick* stick = JoystickAt(screenPoint);
    // The one drawn on top wins, and a tie goes to the stick.
    if (button && stick) {
        if (CompareDrawOrder(button->object(), stick->object()) > 0)
            stick = nullptr;
        else
            button = nullptr;
    }
    if (stick) {
        pointer->role = Role::Stick;
        pointer->joystick = stick;
        stick->DragTo(screenPoint);
    } else if (button) {
        pointer->role = Role::Buttons;
        pointer->button = button;
        Tap(button->keyCode);
    } else if (id == kMousePointer) {
        // Away from the controls the mouse belongs to the keyboard and mouse source.
        return false;
    } else {
        Tap(static_cast<int>(KeyCode::Mouse0));
        _tapPosition = screenPoint;
        _primaryTapped = true;
    }
    // Set last, so the mouse's early return above leaves the slot free and its later moves and
    // release find no pointer here.
    pointer->down = true;
    return pointer->role != Role::Primary;
}

bool TouchControls::PointerMove(std::int64_t id, Vec2 screenPoint) {
    Pointer* pointer = Find(id);
    if (!pointer)
        return false;
    pointer->position = screenPoint;
    if (pointer->role == Role::Stick) {
        if (VirtualJoystick* stick = pointer->joystick.Get())
            stick->DragTo(screenPoint);
    } else if (pointer->role == Role::Buttons) {
        // This may become null between buttons; the role stays, so sliding onto another button
        // holds that one.
        pointer->button = ButtonAt(screenPoint);
    }
    return pointer->role != Role::Primary;
}

bool TouchControls::PointerUp(std::int64_t id) {
    Pointer* pointer = Find(id);
    if (!pointer)
        return false;
    const bool onControl = pointer->role != Role::Primary;
    if (VirtualJoystick* stick = pointer->joystick.Get())
        stick->Release();
    *pointer = Pointer{};
    return onControl;
}

void TouchControls::ReleaseAll() {
    for (Pointer& p : _pointers)
        if (p.down)
            PointerUp(p.id);
    // PointerUp leaves taps pending, so they are dropped here or the next Poll would still report
    // them.
    _tapped.reset();
    _primaryTapped = false;
}

void TouchControls::Poll(InputFrame& frame) {
    for (TouchButton* button : TouchButton::Active()) button->_pressed = false;
    // Taps since the last poll go out first; then _tapped is reused to collect the keys held now,
    // with Tap's range check, and is emptied again at the end.
    frame.held |= _tapped;
    _tapped.reset();
    bool primaryTaken = false;
    for (const Pointer& p : _pointers) {
        if (!p.down)
            continue;
        switch (p.role) {
            case Role::Buttons:
                if (TouchButton* button = p.button.Get(); button && button->isActiveAndEnabled()) {
                    button->_pressed = true;
                    Tap(button->keyCode);
                }
                break;
            case Role::Stick:
                if (VirtualJoystick* stick = p.joystick.Get(); stick && stick->isActiveAndEnabled())
                    frame.move += stick->axis();
                break;
            case Role::Primary:
                // The first primary pointer in slot order steers. With primaries in slots 0 and 2,
                // slot 0 gives the position, and slot 2 takes over once 0 lifts.
                if (primaryTaken)
                    break;
                primaryTaken = true;
                Tap(static_cast<int>(KeyCode::Mouse0));
                frame.pointerMoved = frame.pointerMoved || frame.pointer != p.position;
                frame.pointer = p.position;
                frame.pointerDown = true;
                break;
        }
    }
    // A touch that went down and up between two polls has no slot left, so its saved position
    // stands in for one frame.
    if (_primaryTapped && !primaryTaken) {
        frame.pointerMoved = frame.pointerMoved || frame.pointer != _tapPosition;
        frame.pointer = _tapPosition;
        frame.pointerDown = true;
    }
    _primaryTapped = false;
    frame.held |= _tapped;
    _tapped.reset();
}

}  // namespace ff
