#pragma once
// A soft round shadow on the ground under the object (a fighter's feet, a crate), drawn when the
// sun's shadow mode is Blob. It shrinks and fades as the object rises above the ground.
#include "platform/scene/Component.h"

namespace ff {

class BlobShadow : public Component {
    FF_TYPE(BlobShadow, Component)
public:
    static void Describe(TypeBuilder<BlobShadow>& t);

    // The shadow's size and darkness at `height` metres above the ground: radius in metres and
    // opacity 0..1; nothing (radius 0) at fadeHeight and above.
    struct Footprint {
        float radius = 0;
        float opacity = 0;
    };
    Footprint At(float height) const;

    // Metres.
    float radius = 0.5f;
    float opacity = 0.55f;
    float groundHeight = 0;
    float fadeHeight = 3;
};

}  // namespace ff
