#pragma once
// Work that other systems hand the renderer each frame: camera-facing sprites (particles, hit
// sparks, dust). A system pushes during the frame; the renderer draws them after the opaque
// scene, alpha-blended or added to what is behind (glows, sparks), and clears the queue.
#include <vector>

#include "platform/math/Math.h"

namespace ff {

struct Billboard {
    Vec3 position{0};
    // Metres across.
    float size = 0.2f;
    // Drawn as a soft round dot of this colour.
    Color color{1, 1, 1, 1};
    // Added to the colour behind, scaled by alpha, rather than blended over it: light, not paint.
    bool additive = false;
};

class RenderQueue {
public:
    void Push(const Billboard& billboard) { _billboards.push_back(billboard); }
    const std::vector<Billboard>& billboards() const { return _billboards; }
    // Keeps the storage so a steady stream of particles does not allocate.
    void Clear() { _billboards.clear(); }

private:
    std::vector<Billboard> _billboards;
};

}  // namespace ff
