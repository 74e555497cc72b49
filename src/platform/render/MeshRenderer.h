#pragma once
// Draws one unit solid (scaled, turned and placed by the object's transform) in a flat colour;
// fighters and stages are built from these.
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

// Unit solids: the box, sphere, capsule, cylinder and cone span -0.5..0.5 on every axis; the
// plane is 1 x 1 in X and Z, facing up. The capsule's caps are half-spheres of radius 0.5 at the
// ends of a body that, with them, spans the unit height (scale Y stretches the body only up to
// the caps' size).
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Cone };
FF_ENUM_NAMES(MeshShape, "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Cone");
inline constexpr int kMeshShapeCount = 6;

class MeshRenderer : public Component {
    FF_TYPE(MeshRenderer, Component)
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    MeshShape shape = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1};
    // Light the surface gives off by itself, added after lighting (lamps, glowing pickups).
    Color emission{0, 0, 0, 1};
    bool castShadows = true;
};

}  // namespace ff
