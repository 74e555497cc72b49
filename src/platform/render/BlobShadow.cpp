/*
 * Turns a height above the ground into a shadow's size and darkness; the caller measures the
 * height, as groundHeight is not applied here.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(BlobShadow)

void BlobShadow::Describe(TypeBuilder<BlobShadow>& t) {
    t.Field("radius", &BlobShadow::radius);
    t.Field("opacity", &BlobShadow::opacity);
    t.Field("groundHeight", &BlobShadow::groundHeight);
    t.Field("fadeHeight", &BlobShadow::fadeHeight);
}

BlobShadow::Footprint BlobShadow::At(float height) const {
    // Without a fade range the shadow is all or nothing, which also avoids dividing by zero.
    if (fadeHeight <= 0)
        return height <= 0 ? Footprint{radius, opacity} : Footprint{};
    // With the defaults, height 1.5 gives t 0.5, radius 0.4 and opacity 0.275; heights below the
    // ground count as 0.
    const float t = std::clamp(height / fadeHeight, 0.0f, 1.0f);
    if (t >= 1)
        return {};
    // A higher object throws a smaller, fainter shadow.
    return {radius * (1 - 0.4f * t), opacity * (1 - t)};
}

}  // namespace ff
