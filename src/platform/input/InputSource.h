#pragma once
// Something that presses keys and moves axes: the keyboard and mouse, a gamepad, on-screen touch
// controls, the driver's scripted keys, the autoplay player. The Input facade polls every source
// once a frame and merges what they report.
#include <bitset>

#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace ff {

struct InputFrame {
    std::bitset<kKeyCodeLimit> held;
    // The movement axes, -1..1 each (x: right, y: forward); sources add up and are clamped.
    Vec2 move{0};
    // The pointer in screen pixels, y up from the bottom-left as in the UI, and whether its
    // primary button (the left mouse button, or a finger away from the touch controls) is down.
    Vec2 pointer{0};
    bool pointerDown = false;
    bool pointerMoved = false;
    // Turning the view: a right stick held (-1..1, x: right), and the mouse moved while the
    // window holds it for turning (pixels since the last frame, x: right).
    Vec2 lookStick{0};
    Vec2 lookMouse{0};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds this source's keys and axes to the frame being gathered.
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace ff
