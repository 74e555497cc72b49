#pragma once
// The autoplay player's hands: the move axis it pushes, the keys it taps or holds and the pointer
// it presses, handed to the Input facade like any other device's.
#include <bitset>

#include "platform/input/InputSource.h"

namespace ff {

class AutoplayInput : public InputSource {
public:
    void SetMove(Vec2 move) { _move = move; }
    // Holds the key for exactly the next frame.
    void Tap(KeyCode key);
    void Hold(KeyCode key, bool held);
    // Moves the pointer and sets its primary button.
    void SetPointer(Vec2 position, bool down);
    // Lets go of everything: no move, no keys, the pointer up where it is.
    void ReleaseAll();
    void Poll(InputFrame& frame) override;

    Vec2 move() const { return _move; }
    bool pointerDown() const { return _pointerDown; }
    Vec2 pointer() const { return _pointer; }

private:
    std::bitset<kKeyCodeLimit> _held;
    std::bitset<kKeyCodeLimit> _tapped;
    Vec2 _move{0};
    Vec2 _pointer{0};
    bool _pointerDown = false;
    bool _pointerUsed = false;
};

}  // namespace ff
