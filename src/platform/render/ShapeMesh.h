#pragma once
// The triangles of the unit solids that MeshRenderer draws, built once on the CPU.
// Box, sphere, cylinder and cone span -0.5..0.5 on every axis; the capsule has radius 0.5 and
// spans -1..1 in Y (two half-sphere caps on a body one unit long), so a uniform scale keeps
// its caps round; the plane is 1 x 1 in X and Z at y = 0, facing up.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ff {

struct ShapeVertex {
    Vec3 position;
    Vec3 normal;
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    // Three a triangle; seen from outside, (b - a) x (c - a) points out of the solid.
    std::vector<std::uint16_t> indices;

    // The radius of a sphere about the origin that holds every vertex.
    float BoundingRadius() const;

    static ShapeMesh Build(MeshShape shape);
};

}  // namespace ff
