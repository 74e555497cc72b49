#pragma once
// A line of text and its drop shadow, worked out once when the line is made rather than for
// every pixel of every frame: the text's coverage in one channel and the shadow's in another,
// over a rectangle that holds both, so drawing it takes one unfiltered texture read a pixel.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace ff {

struct ShadowedText {
    int width = 0;   // the text's width plus the shadow's reach to the right
    int height = 0;  // the text's height plus the shadow's reach downward
    // Rows from the top, two bytes a pixel: the text's coverage, then the shadow's (the text's
    // coverage at the pixel the offset leads back to, filtered between its four neighbours).
    std::vector<std::uint8_t> coverage;
};

namespace text_shadow {

// How far the shadow falls to the right and down, in pixels, for text of this size.
Vec2 OffsetFor(int pixelSize);

// `alpha` is the text's coverage, `width` x `height` bytes, rows from the top `stride` bytes
// apart; the text is placed at the result's top-left corner. `offset` is not negative.
ShadowedText Compose(const std::uint8_t* alpha, int width, int height, int stride, Vec2 offset);

}  // namespace text_shadow
}  // namespace ff
