/*
 * Uploads a fixed grid of points in clip coordinates once, then each frame picks the cells to draw
 * by writing a new index list. Draw skips the cells that SkyOcclusion reports as covered and sends
 * the rest in a single call. It expects the depth buffer to hold the solids already.
 */
#include "platform/render/GlSky.h"

#include <cstdint>
#include <vector>

#include "platform/render/GlShaders.h"
#include "platform/render/SkyOcclusion.h"
#include "platform/render/ViewSource.h"

namespace ff {

GlSky::GlSky()
    : _program(shaders::kSkyVertex, shaders::kSkyFragment,
               {"uInvViewProj", "uEye", "uSkyTop", "uSkyHorizon", "uSkyBottom", "uLightDir", "uLightColor"}) {
    std::vector<float> points;
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column) {
            // Column 0 lies at x = -1, column 8 at 0 and column 16 at 1; row 0 is the bottom edge.
            // The 17 * 13 = 221 points fit 16-bit indices.
            points.push_back(-1.0f + 2.0f * static_cast<float>(column) / kColumns);
            points.push_back(-1.0f + 2.0f * static_cast<float>(row) / kRows);
        }
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    // Room for all cells at two triangles each, 16 * 12 * 6 = 1152 indices, so Draw never has to
    // grow the buffer.
    _indexCapacity = static_cast<size_t>(kColumns * kRows * 6);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity * sizeof(std::uint16_t)),
                 nullptr, GL_STREAM_DRAW);
    glBindVertexArray(0);
    _cellIndices.reserve(_indexCapacity);
}

GlSky::~GlSky() {
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vao);
}

void GlSky::Draw(const ViewSource& view, const Colors& colors, const SkyOcclusion& covered) {
    _cellIndices.clear();
    const int stride = kColumns + 1;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            if (covered.Covered(column, row))
                continue;
            // Points are numbered row by row, 17 to a row: the cell at row 1, column 2 has corners
            // 19, 20, 37 and 36, giving triangles 19, 20, 37 and 19, 37, 36.
            const auto at = [&](int r, int c) { return static_cast<std::uint16_t>(r * stride + c); };
            _cellIndices.insert(_cellIndices.end(),
                                {at(row, column), at(row, column + 1), at(row + 1, column + 1),
                                 at(row, column), at(row + 1, column + 1), at(row + 1, column)});
        }
    if (_cellIndices.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    // At the far plane the sky's depth equals the cleared depth, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uInvViewProj", glm::inverse(view.projection * view.view));
    _program.Set("uEye", view.position);
    _program.Set("uSkyTop", colors.top);
    _program.Set("uSkyHorizon", colors.horizon);
    _program.Set("uSkyBottom", colors.bottom);
    _program.Set("uLightDir", colors.lightDirection);
    _program.Set("uLightColor", colors.lightColor);
    glBindVertexArray(_vao);
    // The index buffer binding belongs to the vertex array, so that must be bound before this
    // write.
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(_cellIndices.size() * sizeof(std::uint16_t)),
                    _cellIndices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_cellIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    // A depth clear obeys this mask too, so it must be on again for the next frame.
    glDepthMask(GL_TRUE);
}

}  // namespace ff
