#pragma once
// The input facade: per-frame key states (down in the frame a key went down, held, up in the
// frame it was released), the movement axes and the pointer, merged from every source. Key
// states are fixed at the start of the frame and do not change during it.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/input/InputSource.h"

namespace ff {

// The kind of device a player last played with. Unknown until a window reports one; headless
// runs never do.
enum class InputDevice { Unknown, Touch, KeyboardMouse, Gamepad };

class Input : public EngineSystem {
public:
    Input();
    ~Input() override;

    // The running input system; null in an engine without one.
    static Input* Current() { return _current; }

    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);
    void BeginFrame() override;

    // Unknown codes read as not pressed.
    bool GetKey(KeyCode key) const { return Test(_frame.held, key); }
    bool GetKeyDown(KeyCode key) const { return Test(_down, key); }
    bool GetKeyUp(KeyCode key) const { return Test(_up, key); }
    bool GetKey(int code) const { return GetKey(static_cast<KeyCode>(code)); }
    bool GetKeyDown(int code) const { return GetKeyDown(static_cast<KeyCode>(code)); }
    bool GetKeyUp(int code) const { return GetKeyUp(static_cast<KeyCode>(code)); }
    Vec2 moveAxis() const { return _frame.move; }
    Vec2 pointerPosition() const { return _frame.pointer; }
    bool pointerDown() const { return _frame.pointerDown; }
    Vec2 lookStick() const { return _frame.lookStick; }
    Vec2 lookMouse() const { return _frame.lookMouse; }

    // What the player used last, so that the screen can show the controls for it.
    InputDevice lastDevice() const { return _lastDevice; }
    void NoteDeviceUsed(InputDevice device) { _lastDevice = device; }

private:
    static bool Test(const std::bitset<kKeyCodeLimit>& bits, KeyCode key) {
        const int code = static_cast<int>(key);
        return code > 0 && code < kKeyCodeLimit && bits.test(static_cast<size_t>(code));
    }

    static inline Input* _current = nullptr;
    std::vector<InputSource*> _sources;
    InputFrame _frame;
    std::bitset<kKeyCodeLimit> _down;
    std::bitset<kKeyCodeLimit> _up;
    Vec2 _lastPointer{0};
    InputDevice _lastDevice = InputDevice::Unknown;
};

}  // namespace ff
