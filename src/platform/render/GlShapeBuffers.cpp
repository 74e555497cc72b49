#include "platform/render/GlShapeBuffers.h"

#include <cstddef>

#include "platform/render/ShapeMesh.h"

namespace ff {

GlShapeBuffers::GlShapeBuffers() {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const ShapeMesh mesh = ShapeMesh::Build(static_cast<MeshShape>(i));
        Shape& s = _shapes[i];
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        s.count = static_cast<GLsizei>(mesh.indices.size());
    }
    glBindVertexArray(0);
}

GlShapeBuffers::~GlShapeBuffers() {
    for (Shape& s : _shapes) {
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
        glDeleteVertexArrays(1, &s.vao);
    }
}

}  // namespace ff
