/*
 * Merges the moves, keys and pointer set between frames into the shared InputFrame, adding to what
 * is already there except for the pointer position, which it replaces.
 */
#include "app/autoplay/AutoplayInput.h"

namespace ff {
namespace {

void SetBit(std::bitset<kKeyCodeLimit>& bits, KeyCode key, bool on) {
    const int code = static_cast<int>(key);
    // Codes outside 1 to kKeyCodeLimit - 1 are ignored; bitset::set would throw past the end.
    if (code > 0 && code < kKeyCodeLimit)
        bits.set(static_cast<size_t>(code), on);
}

}  // namespace

void AutoplayInput::Tap(KeyCode key) {
    SetBit(_tapped, key, true);
}

void AutoplayInput::Hold(KeyCode key, bool held) {
    SetBit(_held, key, held);
}

void AutoplayInput::SetPointer(Vec2 position, bool down) {
    _pointer = position;
    _pointerDown = down;
    _pointerUsed = true;
}

void AutoplayInput::ReleaseAll() {
    _held.reset();
    _tapped.reset();
    _move = Vec2(0);
    _pointerDown = false;
}

void AutoplayInput::Poll(InputFrame& frame) {
    frame.held |= _held | _tapped;
    _tapped.reset();
    frame.move += _move;
    // Until it first points, the pointer stays where the other devices put it.
    if (!_pointerUsed)
        return;
    // Compared before the next line overwrites frame.pointer, or no movement would ever show.
    frame.pointerMoved = frame.pointerMoved || frame.pointer != _pointer;
    frame.pointer = _pointer;
    frame.pointerDown = frame.pointerDown || _pointerDown;
}

}  // namespace ff
