#include "platform/render/GlBillboardBatch.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace ff {

GlBillboardBatch::GlBillboardBatch(Outline outline) {
    // A polygon just around the unit circle, corners in turn for a triangle fan; a square's
    // corners are at the same angles as an octagon's every other one, turned to lie on the axes.
    _cornerCount = outline == Outline::Square ? 4 : 8;
    float corners[2 * 8];
    const float half = std::numbers::pi_v<float> / static_cast<float>(_cornerCount);
    const float reach = 1 / std::cos(half);
    for (int i = 0; i < _cornerCount; ++i) {
        const float angle = half * (2.0f * static_cast<float>(i) + 1);
        corners[2 * i] = reach * std::cos(angle);
        corners[2 * i + 1] = reach * std::sin(angle);
    }
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * _cornerCount * sizeof(float)), corners,
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

GlBillboardBatch::~GlBillboardBatch() {
    glDeleteBuffers(1, &_buffer);
    glDeleteBuffers(1, &_corners);
    glDeleteVertexArrays(1, &_vao);
}

void GlBillboardBatch::Draw(bool additive) const {
    if (_instances.empty())
        return;
    static_assert(sizeof(Instance) == 8 * sizeof(float), "the instance layout the shaders read");
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour comes premultiplied by its opacity; the target's alpha stays opaque,
    // so screenshots show what the window shows.
    glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, _cornerCount, static_cast<GLsizei>(_instances.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace ff
