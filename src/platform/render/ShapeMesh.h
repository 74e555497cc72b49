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

// How finely the curved solids are cut. A solid a few pixels across looks the same with a third
// of the triangles, and software rasterisers pay for every triangle; boxes and planes are the
// same at every detail.
enum class MeshDetail { Lowest, Low, Medium, High };
inline constexpr int kMeshDetailCount = 4;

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

    static ShapeMesh Build(MeshShape shape, MeshDetail detail = MeshDetail::High);
    // Segments around the axis of a curved solid at that detail, and rings from a sphere's pole
    // to its equator (a capsule's caps have as many).
    static int Segments(MeshDetail detail);
    static int CapRings(MeshDetail detail);
};

}  // namespace ff
