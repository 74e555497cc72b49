#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>

#include "platform/render/Frustum.h"
#include "platform/render/ShapeMesh.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

float ShapeRadius(MeshShape shape) {
    static const std::array<float, kMeshShapeCount> radii = [] {
        std::array<float, kMeshShapeCount> r{};
        for (int i = 0; i < kMeshShapeCount; ++i) r[i] = ShapeMesh::Build(static_cast<MeshShape>(i)).BoundingRadius();
        return r;
    }();
    return radii[static_cast<int>(shape)];
}

float LargestAxisScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

bool ByShape(const DrawItem& a, const DrawItem& b) { return a.shape < b.shape; }

}  // namespace

void SceneDrawList::Collect(const std::vector<const SceneObject*>& roots, const Frustum& view, const Frustum& shadow) {
    _visible.clear();
    _casters.clear();
    _considered = 0;
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) Visit(*child, view, shadow);
    std::stable_sort(_visible.begin(), _visible.end(), ByShape);
    std::stable_sort(_casters.begin(), _casters.end(), ByShape);
}

void SceneDrawList::Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow) {
    if (!object.activeInHierarchy()) return;
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (renderer && renderer->enabled()) {
        ++_considered;
        DrawItem item{object.transform().localToWorld(), renderer->color, renderer->emission, renderer->shape,
                      renderer->castShadows};
        const Vec3 centre(item.model[3]);
        const float radius = ShapeRadius(item.shape) * LargestAxisScale(item.model);
        if (view.Intersects(centre, radius)) _visible.push_back(item);
        if (item.castShadows && shadow.Intersects(centre, radius)) _casters.push_back(item);
    }
    for (const auto& child : object.children()) Visit(*child, view, shadow);
}

}  // namespace ff
