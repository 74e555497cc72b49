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

    // SDL counts window rows from the top and reports fingers as fractions of the window; the
    // game's screen points are pixels counted from the bottom-left.
    static Vec2 FromWindow(int x, int y) { return {static_cast<float>(x), _size.y - static_cast<float>(y)}; }
    static Vec2 FromFinger(float x, float y) { return {x * _size.x, (1 - y) * _size.y}; }

private:
    static inline Vec2 _size{1920, 1080};
};

}  // namespace ff
