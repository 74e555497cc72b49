#pragma once
// The unit solids uploaded to the GPU once: one vertex array per shape.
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

    void Bind(MeshShape shape) const { glBindVertexArray(_shapes[static_cast<int>(shape)].vao); }
    // Draws the bound shape.
    void Draw(MeshShape shape) const {
        glDrawElements(GL_TRIANGLES, _shapes[static_cast<int>(shape)].count, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    std::array<Shape, kMeshShapeCount> _shapes{};
};

}  // namespace ff
