#pragma once
// The solids to draw this frame: every enabled MeshRenderer on an active object in the loaded
// scenes, with its world matrix, grouped by shape so each shape's vertices are bound once.
// Solids outside the view are dropped; shadow casters are culled against the light's volume.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ff {

class Frustum;
class SceneObject;

struct DrawItem {
    Mat4 model{1};
    Color color;
    Color emission;
    MeshShape shape = MeshShape::Box;
    bool castShadows = true;
};

class SceneDrawList {
public:
    // Collects from the children of each root (scene roots), keeping the storage between frames.
    void Collect(const std::vector<const SceneObject*>& roots, const Frustum& view, const Frustum& shadow);

    // Sorted by shape.
    const std::vector<DrawItem>& visible() const { return _visible; }
    const std::vector<DrawItem>& shadowCasters() const { return _casters; }
    // How many MeshRenderers were looked at, culled or not.
    size_t considered() const { return _considered; }

private:
    void Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow);

    std::vector<DrawItem> _visible;
    std::vector<DrawItem> _casters;
    size_t _considered = 0;
};

}  // namespace ff
