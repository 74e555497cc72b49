#pragma once
// The unit solids uploaded to the GPU once: one vertex array per shape and detail, drawn
// instanced from a buffer of DrawInstance records (one draw per shape, detail and pass, whatever
// the number of solids).
#include <array>

#include "platform/render/GlApi.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeMesh.h"

namespace ff {

class GlShapeBuffers {
public:
    GlShapeBuffers();
    ~GlShapeBuffers();
    GlShapeBuffers(const GlShapeBuffers&) = delete;
    GlShapeBuffers& operator=(const GlShapeBuffers&) = delete;

    // Draws `count` instances of the shape at that detail, read from `instances` starting at
    // record `first`.
    void DrawInstanced(MeshShape shape, MeshDetail detail, GLuint instances, size_t first,
                       size_t count) const;

    // Triangles in one instance of the shape at that detail.
    size_t Triangles(MeshShape shape, MeshDetail detail) const {
        return static_cast<size_t>(_shapes[Index(shape, detail)].count) / 3;
    }

private:
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    static size_t Index(MeshShape shape, MeshDetail detail) {
        return static_cast<size_t>(shape) * kMeshDetailCount + static_cast<size_t>(detail);
    }
    std::array<Shape, kMeshShapeCount * kMeshDetailCount> _shapes{};
};

}  // namespace ff
