/*
 * Stores keys, a move axis and a pointer set by calls, and adds them to the frame when polled.
 */
#include "platform/input/ScriptedInput.h"

namespace ff {

void ScriptedInput::Set(std::bitset<kKeyCodeLimit>& bits, KeyCode key, bool on) {
    const int code = static_cast<int>(key);
    if (code > 0 && code < kKeyCodeLimit)
        bits.set(static_cast<size_t>(code), on);
}

void ScriptedInput::SetPointer(Vec2 position, bool down) {
    _pointer = position;
    _pointerDown = down;
    _pointerSet = true;
}

// The pointer's position stays in force; only its button is released.
void ScriptedInput::ReleaseAll() {
    _held.reset();
    _tapped.reset();
    _move = Vec2(0);
    _pointerDown = false;
}

void ScriptedInput::Poll(InputFrame& frame) {
    frame.held |= _held | _tapped;
    // Taps last for one poll, while _held stays until released.
    _tapped.reset();
    frame.move += _move;
    if (_pointerSet) {
        frame.pointerMoved = frame.pointerMoved || frame.pointer != _pointer;
        frame.pointer = _pointer;
        frame.pointerDown = frame.pointerDown || _pointerDown;
    }
}

}  // namespace ff
