#pragma once
// The sky: a gradient from the horizon up and down, with a broad glow around the sun, drawn on
// the far plane after the solids (so only the pixels they leave uncovered are shaded) over a grid
// of cells across the screen, leaving out the cells scenery covers. The sun's bright disc is a
// billboard of its own.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

namespace ff {

class SkyOcclusion;
struct ViewSource;

class GlSky {
public:
    // Grid cells across and down the screen: fine enough that the gradient's bends look smooth,
    // and narrow enough that few are left half covered where a wall meets the floor.
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;

    struct Colors {
        Vec3 top{0}, horizon{0}, bottom{0};
        Vec3 lightDirection{0, -1, 0};
        Vec3 lightColor{1};
    };

    GlSky();
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Draws every cell `covered` does not say scenery covers.
    void Draw(const ViewSource& view, const Colors& colors, const SkyOcclusion& covered);

private:
    GlProgram _program;
    GLuint _vao = 0, _vertices = 0, _indices = 0;
    std::vector<std::uint16_t> _cellIndices;  // this frame's, kept to spare allocations
    size_t _indexCapacity = 0;
};

}  // namespace ff
