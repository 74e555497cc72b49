#pragma once
// Camera-facing dots (particles) and ground discs (blob shadows) drawn instanced: an outline
// around the unit circle uploaded once, and per instance a centre, a size and a colour, so a whole batch is
// one draw.
//
// A software rasteriser pays for each triangle about as much as for a few hundred pixels, so
// small dots are squares (two triangles), and large discs octagons (six), which leave out the
// square's empty corners.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/GlApi.h"

namespace ff {

class GlBillboardBatch {
public:
    enum class Outline { Square, Octagon };

    explicit GlBillboardBatch(Outline outline);
    ~GlBillboardBatch();
    GlBillboardBatch(const GlBillboardBatch&) = delete;
    GlBillboardBatch& operator=(const GlBillboardBatch&) = delete;

    // Keeps the storage, so a steady stream of instances does not allocate.
    void Clear() { _instances.clear(); }
    void Add(Vec3 centre, float size, Color color) { _instances.push_back({centre, size, color}); }
    bool empty() const { return _instances.empty(); }

    // Draws the added instances with the program in use: depth-tested against the scene without
    // writing depth, blended over it or, when `additive`, added to it.
    void Draw(bool additive) const;

private:
    // Laid out as the GPU reads one instance.
    struct Instance {
        Vec3 centre;
        float size;  // metres across
        Color color;
    };

    GLsizei _cornerCount = 0;
    GLuint _vao = 0, _corners = 0, _buffer = 0;
    std::vector<Instance> _instances;
};

}  // namespace ff
