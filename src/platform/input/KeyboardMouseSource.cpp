/*
 * Turns SDL keyboard, mouse and focus events into held keys, a pointer and view-turning travel.
 * HandleEvent accumulates state between frames, and Poll adds it to the shared frame, then clears
 * what belongs to one frame only: fresh presses and mouse travel. Held keys last until a release
 * event or ReleaseAll.
 */
#include "platform/input/KeyboardMouseSource.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/input/Screen.h"
#include "platform/input/SdlKeys.h"

namespace ff {

bool KeyboardMouseSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is skipped, as it would mark a key held down as freshly pressed again.
            if (event.key.repeat == 0)
                SetKey(KeyCodeFromSdlKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return false;
            MovePointer(event.button.x, event.button.y);
            SetKey(KeyCodeFromSdlMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            MovePointer(event.motion.x, event.motion.y);
            // Travel counts only in SDL's relative mode; y is negated because SDL's grows
            // downward.
            if (SDL_GetRelativeMouseMode())
                _look += Vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
            return true;
        case SDL_WINDOWEVENT:
            // Once focus is gone, the release events may never arrive, and keys would stay stuck
            // down.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                return false;
            ReleaseAll();
            return true;
        default:
            return false;
    }
}

void KeyboardMouseSource::ReleaseAll() {
    // The pointer position is kept; only keys and pending travel are dropped.
    _held.reset();
    _pressed.reset();
    _look = Vec2(0);
}

void KeyboardMouseSource::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None)
        return;
    const auto bit = static_cast<size_t>(key);
    _held.set(bit, down);
    if (down)
        _pressed.set(bit);
}

void KeyboardMouseSource::MovePointer(int x, int y) {
    _pointer = Screen::FromWindow(x, y);
    _pointerSeen = true;
}

Vec2 KeyboardMouseSource::MoveFromKeys() const {
    auto held = [this](KeyCode a, KeyCode b) {
        return _held.test(static_cast<size_t>(a)) || _held.test(static_cast<size_t>(b)) ? 1.0f : 0.0f;
    };
    const Vec2 move(held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
                    held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow));
    // A diagonal is as fast as a straight move.
    const float length = glm::length(move);
    // D and W give (1, 1), 1.41 long, scaled to about (0.71, 0.71). Opposite keys cancel to zero,
    // which skips the division.
    return length > 1 ? move / length : move;
}

void KeyboardMouseSource::Poll(InputFrame& frame) {
    frame.held |= _held | _pressed;
    frame.move += MoveFromKeys();
    frame.lookMouse += _look;
    _look = Vec2(0);
    // Until a mouse event arrives, the pointer is left as other sources set it.
    if (_pointerSeen) {
        // Compared before the assignment below, which would hide the movement.
        frame.pointerMoved = frame.pointerMoved || frame.pointer != _pointer;
        frame.pointer = _pointer;
        frame.pointerDown = frame.pointerDown || _held.test(static_cast<size_t>(KeyCode::Mouse0)) ||
                            _pressed.test(static_cast<size_t>(KeyCode::Mouse0));
    }
    // Cleared last because both the keys and the pointer button above read it.
    _pressed.reset();
}

}  // namespace ff
