/*
 * Bakes text and shadow into one two-channel bitmap. OffsetFor derives the shadow's offset from
 * the text size, and Compose takes an offset, enlarges the bitmap to fit it, copies the text into
 * the first channel and fills the second by sampling the same text through CoverageAt, shifted
 * back by the offset.
 */
#include "platform/render/TextShadow.h"

#include <algorithm>
#include <cmath>

namespace ff::text_shadow {

// Size 40 gives 2 and 2.4 pixels; small text keeps at least one pixel each way, so its shadow
// still shows.
Vec2 OffsetFor(int pixelSize) {
    const auto size = static_cast<float>(pixelSize);
    return {std::max(1.0f, size * 0.05f), std::max(1.0f, size * 0.06f)};
}

namespace {

// The text's coverage at a point of its own rectangle, filtered between the four nearest pixels
// as a texture read with linear filtering and clamped edges would, and none outside it.
float CoverageAt(const std::uint8_t* alpha, int width, int height, int stride, float x, float y) {
    if (x < 0 || y < 0 || x > static_cast<float>(width) || y > static_cast<float>(height))
        return 0;
    // Pixel centres lie at halves: x = 3.5 gives column 3 with no weight on column 4.
    const float tx = x - 0.5f, ty = y - 0.5f;
    const float fx = std::floor(tx), fy = std::floor(ty);
    const float wx = tx - fx, wy = ty - fy;
    // Within half a pixel of an edge a neighbour is column -1 or `width`, so indices are clamped
    // to stay inside `alpha`.
    const auto at = [&](float column, float row) {
        const int c = std::clamp(static_cast<int>(column), 0, width - 1);
        const int r = std::clamp(static_cast<int>(row), 0, height - 1);
        return static_cast<float>(alpha[static_cast<size_t>(r) * stride + c]);
    };
    const float top = at(fx, fy) + (at(fx + 1, fy) - at(fx, fy)) * wx;
    const float bottom = at(fx, fy + 1) + (at(fx + 1, fy + 1) - at(fx, fy + 1)) * wx;
    return top + (bottom - top) * wy;
}

}  // namespace

ShadowedText Compose(const std::uint8_t* alpha, int width, int height, int stride, Vec2 offset) {
    ShadowedText out;
    if (width <= 0 || height <= 0)
        return out;
    // Rounded up so a fractional offset keeps its last partial row: 2.4 adds 3.
    out.width = width + static_cast<int>(std::ceil(offset.x));
    out.height = height + static_cast<int>(std::ceil(offset.y));
    // The zero fill is what leaves the text channel empty in the added margin.
    out.coverage.assign(static_cast<size_t>(out.width) * out.height * 2, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* pixel = &out.coverage[(static_cast<size_t>(y) * out.width + x) * 2];
            if (x < width && y < height)
                pixel[0] = alpha[static_cast<size_t>(y) * stride + x];
            const float shadow =
                CoverageAt(alpha, width, height, stride, static_cast<float>(x) + 0.5f - offset.x,
                           static_cast<float>(y) + 0.5f - offset.y);
            pixel[1] = static_cast<std::uint8_t>(std::lround(std::clamp(shadow, 0.0f, 255.0f)));
        }
    return out;
}

}  // namespace ff::text_shadow
