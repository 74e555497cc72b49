#pragma once
// The keyboard and the mouse: keys and mouse buttons as key codes, WASD and the arrow keys as
// the move axis, the mouse as the pointer. The live loop hands it SDL events; tests make the
// events themselves, so nothing here needs a window.
#include <SDL2/SDL_events.h>

#include <bitset>

#include "platform/input/InputSource.h"

namespace ff {

class KeyboardMouseSource : public InputSource {
public:
    // Keyboard, mouse and window-focus events; returns whether the event was one of those.
    // Mouse events that SDL synthesizes from touches are left to the touch controls.
    bool HandleEvent(const SDL_Event& event);
    // Lets go of every key and button (the window lost focus, the game was paused by the system).
    void ReleaseAll();
    void Poll(InputFrame& frame) override;

private:
    void SetKey(KeyCode key, bool down);
    void MovePointer(int x, int y);
    Vec2 MoveFromKeys() const;

    std::bitset<kKeyCodeLimit> _held;
    // Keys that went down since the last poll; a press and release between two frames still
    // shows for one frame.
    std::bitset<kKeyCodeLimit> _pressed;
    Vec2 _pointer{0};
    bool _pointerSeen = false;
    // Mouse travel since the last poll while the window holds the mouse for turning the view.
    Vec2 _look{0};
};

}  // namespace ff
