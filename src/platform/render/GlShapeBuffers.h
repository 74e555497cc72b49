#pragma once
// The unit solids uploaded to the GPU once: one vertex array per shape, drawn instanced from a
// buffer of DrawInstance records (one draw per shape and pass, whatever the number of solids).
#include <array>

#include "platform/render/GlApi.h"
#include "platform/render/MeshRenderer.h"

namespace ff {

class GlShapeBuffers {
public:
    GlShapeBuffers();
    ~GlShapeBuffers();
    GlShapeBuffers(const GlShapeBuffers&) = delete;
    GlShapeBuffers& operator=(const GlShapeBuffers&) = delete;

    // Draws `count` instances of the shape, read from `instances` starting at record `first`.
    void DrawInstanced(MeshShape shape, GLuint instances, size_t first, size_t count) const;

private:
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    std::array<Shape, kMeshShapeCount> _shapes{};
};

}  // namespace ff
