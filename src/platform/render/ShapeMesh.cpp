#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ff {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

class Builder {
public:
    // Segments around the vertical axis (a multiple of 4 keeps the extents exact) and rings from
    // a pole to the equator.
    Builder(int around, int capRings) : segments(around), capRings(capRings) {}

    std::uint16_t Vertex(Vec3 position, Vec3 normal) {
        mesh.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    // Keeps every triangle facing the way its vertex normals point, whatever order it was given in.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = mesh.vertices;
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0)
            std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc of radius 0.5 at height y facing `up` (+1) or down (-1).
    void Disc(float y, float up) {
        const Vec3 n(0, up, 0);
        const std::uint16_t centre = Vertex({0, y, 0}, n);
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / segments;
            Vertex({0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n);
        }
        for (int i = 0; i < segments; ++i)
            Triangle(centre, static_cast<std::uint16_t>(first + i),
                     static_cast<std::uint16_t>(first + i + 1));
    }
    // Rings of vertices from (radius, y, normal) samples, joined into a band around the Y axis.
    struct Ring {
        float radius, y;
        Vec2 normal;  // (outward, up)
    };
    void Lathe(const std::vector<Ring>& rings) {
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (const Ring& r : rings)
            for (int i = 0; i <= segments; ++i) {
                const float a = kTwoPi * static_cast<float>(i) / segments;
                const Vec3 out(std::sin(a), 0, std::cos(a));
                Vertex(out * r.radius + Vec3(0, r.y, 0), out * r.normal.x + Vec3(0, r.normal.y, 0));
            }
        const int stride = segments + 1;
        for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
            for (int i = 0; i < segments; ++i) {
                const auto at = [&](size_t rr, int ii) {
                    return static_cast<std::uint16_t>(first + rr * stride + ii);
                };
                const auto a = at(ring, i), b = at(ring, i + 1), c = at(ring + 1, i + 1), d = at(ring + 1, i);
                // Rings of zero radius (poles, apexes) make degenerate halves; skip those.
                if (rings[ring].radius > 0)
                    Triangle(a, b, c);
                if (rings[ring + 1].radius > 0)
                    Triangle(a, c, d);
            }
    }
    const int segments;
    const int capRings;
    ShapeMesh mesh;
};

void BuildBox(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = sign;
            Vec3 u(0), v(0);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 c = n * 0.5f;
            b.Quad(b.Vertex(c - u - v, n), b.Vertex(c + u - v, n), b.Vertex(c + u + v, n),
                   b.Vertex(c - u + v, n));
        }
}

// Half-sphere rings from the equator (t = 0) to the pole (t = 1), centred at height y0.
void AddCapRings(std::vector<Builder::Ring>& rings, int capRings, float y0, float up, bool fromPole) {
    std::vector<Builder::Ring> cap;
    for (int i = 0; i <= capRings; ++i) {
        const float phi = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / capRings;
        const float r = std::cos(phi), h = std::sin(phi);
        cap.push_back({0.5f * r, y0 + up * 0.5f * h, {r, up * h}});
    }
    if (fromPole)
        std::reverse(cap.begin(), cap.end());
    rings.insert(rings.end(), cap.begin(), cap.end());
}

void BuildSphere(Builder& b) {
    std::vector<Builder::Ring> rings;
    AddCapRings(rings, b.capRings, 0, -1, true);
    rings.pop_back();  // the equator is shared with the upper half
    AddCapRings(rings, b.capRings, 0, 1, false);
    b.Lathe(rings);
}

void BuildCapsule(Builder& b) {
    std::vector<Builder::Ring> rings;
    AddCapRings(rings, b.capRings, -0.5f, -1, true);
    AddCapRings(rings, b.capRings, 0.5f, 1, false);
    b.Lathe(rings);
}

void BuildCylinder(Builder& b) {
    b.Lathe({{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}});
    b.Disc(0.5f, 1);
    b.Disc(-0.5f, -1);
}

void BuildCone(Builder& b) {
    // The side's normal leans up by the slope: rise 0.5 over a height of 1.
    const Vec2 n = glm::normalize(Vec2(1, 0.5f));
    b.Lathe({{0.5f, -0.5f, n}, {0.0f, 0.5f, n}});
    b.Disc(-0.5f, -1);
}

void BuildPlane(Builder& b) {
    const Vec3 n = math::Up;
    b.Quad(b.Vertex({-0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, 0.5f}, n),
           b.Vertex({-0.5f, 0, 0.5f}, n));
}

}  // namespace

float ShapeMesh::BoundingRadius() const {
    float r = 0;
    for (const ShapeVertex& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

int ShapeMesh::Segments(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Lowest:
        case MeshDetail::Low:
            return 8;
        case MeshDetail::Medium:
            return 12;
        case MeshDetail::High:
            break;
    }
    return 16;
}

int ShapeMesh::CapRings(MeshDetail detail) {
    // A cap a few pixels across keeps its outline with one ring between pole and equator.
    return detail == MeshDetail::Lowest ? 1 : Segments(detail) / 4;
}

ShapeMesh ShapeMesh::Build(MeshShape shape, MeshDetail detail) {
    Builder b(Segments(detail), CapRings(detail));
    switch (shape) {
        case MeshShape::Box:
            BuildBox(b);
            break;
        case MeshShape::Sphere:
            BuildSphere(b);
            break;
        case MeshShape::Capsule:
            BuildCapsule(b);
            break;
        case MeshShape::Cylinder:
            BuildCylinder(b);
            break;
        case MeshShape::Plane:
            BuildPlane(b);
            break;
        case MeshShape::Cone:
            BuildCone(b);
            break;
    }
    return std::move(b.mesh);
}

}  // namespace ff
