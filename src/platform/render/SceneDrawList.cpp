#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>

#include "platform/fx/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Frustum.h"
#include "platform/render/ShapeMesh.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

float ShapeRadius(MeshShape shape) {
    static const std::array<float, kMeshShapeCount> radii = [] {
        std::array<float, kMeshShapeCount> r{};
        for (int i = 0; i < kMeshShapeCount; ++i)
            r[i] = ShapeMesh::Build(static_cast<MeshShape>(i)).BoundingRadius();
        return r;
    }();
    return radii[static_cast<int>(shape)];
}

float LargestAxisScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

bool ByShapeThenNearest(const DrawItem& a, const DrawItem& b) {
    return a.shape != b.shape ? a.shape < b.shape : a.distance < b.distance;
}

}  // namespace

void SceneDrawList::Collect(const std::vector<const SceneObject*>& roots, Vec3 eye, const Frustum& view,
                            const Frustum& shadow) {
    _eye = eye;
    _visible.clear();
    _casters.clear();
    _blobs.clear();
    _particles.clear();
    _considered = 0;
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) Visit(*child, view, shadow);
    std::sort(_visible.begin(), _visible.end(), ByShapeThenNearest);
    std::sort(_casters.begin(), _casters.end(), ByShapeThenNearest);
}

void SceneDrawList::Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow) {
    if (!object.activeInHierarchy())
        return;
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (renderer && renderer->enabled()) {
        ++_considered;
        const Mat4& model = object.transform().localToWorld();
        const Vec3 centre(model[3]);
        const Vec3 offset = centre - _eye;
        const DrawItem item{
            {model, renderer->color, renderer->emission}, renderer->shape, glm::dot(offset, offset)};
        const float radius = ShapeRadius(item.shape) * LargestAxisScale(model);
        if (view.Intersects(centre, radius))
            _visible.push_back(item);
        if (renderer->castShadows && shadow.Intersects(centre, radius))
            _casters.push_back(item);
    }
    if (const BlobShadow* blob = object.GetComponent<BlobShadow>(); blob && blob->enabled()) {
        const Vec3 at = object.transform().position();
        const BlobShadow::Footprint print = blob->At(at.y - blob->groundHeight);
        const Vec3 centre(at.x, blob->groundHeight, at.z);
        if (print.radius > 0 && view.Intersects(centre, print.radius))
            _blobs.push_back({centre, print.radius, print.opacity});
    }
    if (const ParticleSystem* system = object.GetComponent<ParticleSystem>(); system && system->enabled())
        for (const Particle& p : system->particles())
            if (view.Intersects(p.position, p.size))
                _particles.push_back({p.position, p.size, p.color});
    for (const auto& child : object.children()) Visit(*child, view, shadow);
}

}  // namespace ff
