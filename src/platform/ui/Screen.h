#pragma once
// The size of the screen in pixels, for code that turns pointer positions into UI or world
// positions. Headless runs keep the 1920 x 1080 default; the live loop sets the window's size.
#include "platform/math/Math.h"

namespace ff {

class Screen {
public:
    static Vec2 size() { return _size; }
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetSize(Vec2 pixels) { _size = glm::max(pixels, Vec2(1)); }

private:
    static inline Vec2 _size{1920, 1080};
};

}  // namespace ff
