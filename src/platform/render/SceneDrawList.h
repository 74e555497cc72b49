#pragma once
// The solids to draw this frame: every enabled MeshRenderer on an active object in the loaded
// scenes, with its world matrix, grouped by shape so each shape is one instanced draw, and
// nearest first within a shape so the depth test spares the shading of hidden surfaces.
// Solids outside the view are dropped; shadow casters are culled against the light's volume.
// The same walk gathers the live particles in view, drawn as billboards.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace ff {

class Frustum;
class SceneObject;

// Laid out as the GPU reads one instance: the matrix, then the colours.
struct DrawInstance {
    Mat4 model{1};
    Color color;
    Color emission;
};

struct DrawItem {
    DrawInstance instance;
    MeshShape shape = MeshShape::Box;
    float distance = 0;  // from the eye, squared
};

// A BlobShadow's disc this frame: centre on the ground, radius in metres, opacity.
struct GroundBlob {
    Vec3 centre{0};
    float radius = 0;
    float opacity = 0;
};

class SceneDrawList {
public:
    // Collects from the children of each root (scene roots), keeping the storage between frames.
    void Collect(const std::vector<const SceneObject*>& roots, Vec3 eye, const Frustum& view,
                 const Frustum& shadow);

    // Sorted by shape, then nearest first.
    const std::vector<DrawItem>& visible() const { return _visible; }
    const std::vector<DrawItem>& shadowCasters() const { return _casters; }
    // Blob shadows in view.
    const std::vector<GroundBlob>& blobs() const { return _blobs; }
    // Live particles of enabled particle systems on active objects, in view.
    const std::vector<Billboard>& particles() const { return _particles; }
    // How many MeshRenderers were looked at, culled or not.
    size_t considered() const { return _considered; }

private:
    void Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow);

    Vec3 _eye{0};
    std::vector<DrawItem> _visible;
    std::vector<DrawItem> _casters;
    std::vector<GroundBlob> _blobs;
    std::vector<Billboard> _particles;
    size_t _considered = 0;
};

}  // namespace ff
