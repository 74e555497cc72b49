/*
 * Builds every shape at every detail into its own vertex array in the constructor, and later draws
 * many copies of one from a caller's instance buffer. The vertex array keeps the mesh attributes
 * (0 and 1) and the index buffer for good, while DrawInstanced points the instance attributes (2
 * to 7) anew for each draw. A GL context must be current from construction to destruction.
 */
#include "platform/render/GlShapeBuffers.h"

#include <cstddef>

#include "platform/render/SceneDrawList.h"

namespace ff {

GlShapeBuffers::GlShapeBuffers() {
    // Undoes Index: with 3 details, i = 7 would give shape 2, detail 1, and Index gives 2 * 3 + 1
    // = 7 again. Both enums must therefore count up from 0 without gaps.
    for (int i = 0; i < kMeshShapeCount * kMeshDetailCount; ++i) {
        const auto shape = static_cast<MeshShape>(i / kMeshDetailCount);
        const auto detail = static_cast<MeshDetail>(i % kMeshDetailCount);
        const ShapeMesh mesh = ShapeMesh::Build(shape, detail);
        Shape& s = _shapes[Index(shape, detail)];
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        // Attributes 2..5: the model matrix's columns; 6: colour; 7: emission; one per instance.
        for (GLuint a = 2; a <= 7; ++a) {
            // Only the enabling and the divisor are set here; the pointers need the instance
            // buffer, known only when drawing.
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        s.count = static_cast<GLsizei>(mesh.indices.size());
    }
    glBindVertexArray(0);
}

void GlShapeBuffers::DrawInstanced(MeshShape shape, MeshDetail detail, GLuint instances, size_t first,
                                   size_t count) const {
    const Shape& s = _shapes[Index(shape, detail)];
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    // The starting record goes into the attribute offsets, as OpenGL 3.3 has no base instance
    // argument. The matrix must open DrawInstance as four Vec4 columns in a row, since its offsets
    // count from the record's start.
    const size_t base = first * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, emission)));
    glDrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
}

GlShapeBuffers::~GlShapeBuffers() {
    for (Shape& s : _shapes) {
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
        glDeleteVertexArrays(1, &s.vao);
    }
}

}  // namespace ff
