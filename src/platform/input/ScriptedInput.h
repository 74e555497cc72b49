#pragma once
// Keys, a move axis and a pointer worked by a program rather than a device: the automation
// driver's key commands, the autoplay player's hands and tests. A tap holds the key for exactly
// one frame; until it is first set, the pointer stays where the other devices put it.
#include <bitset>

#include "platform/input/InputSource.h"

namespace ff {

class ScriptedInput : public InputSource {
public:
    void Press(KeyCode key) { Set(_held, key, true); }
    void Release(KeyCode key) { Set(_held, key, false); }
    void Tap(KeyCode key) { Set(_tapped, key, true); }
    void SetMove(Vec2 move) { _move = move; }
    void SetPointer(Vec2 position, bool down);
    void ReleaseAll();
    void Poll(InputFrame& frame) override;

    bool pointerDown() const { return _pointerDown; }
    Vec2 pointer() const { return _pointer; }

private:
    static void Set(std::bitset<kKeyCodeLimit>& bits, KeyCode key, bool on);
    std::bitset<kKeyCodeLimit> _held;
    std::bitset<kKeyCodeLimit> _tapped;
    Vec2 _move{0};
    Vec2 _pointer{0};
    bool _pointerDown = false;
    bool _pointerSet = false;
};

}  // namespace ff
