#pragma once
// The sun of a stage: a directional light shining along the object's forward, with the
// ambient light that fills the shadows. Of the active lights in the scenes, the one with the
// highest priority is used, the first of equals.
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

// Blob: soft dark discs on the ground under objects with a BlobShadow (cheap, the default, fast
// on software renderers). Mapped: a shadow map from the sun, so every solid shades every other.
enum class ShadowMode { None, Blob, Mapped };
FF_ENUM_NAMES(ShadowMode, "None", "Blob", "Mapped");

class Light : public Component {
    FF_TYPE(Light, Component)
public:
    static void Describe(TypeBuilder<Light>& t);

    // The way the light travels, in world space.
    Vec3 Direction() const;

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.35f, 0.38f, 0.45f, 1};
    ShadowMode shadows = ShadowMode::Blob;
    // A stage's own light sets this above the scene's default one.
    int priority = 0;
};

}  // namespace ff
