#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/BlobShadow.h"
#include "platform/render/Frustum.h"
#include "platform/render/LightPool.h"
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

// The radius of a curved solid about its own axis (a sphere's largest), in metres.
float Girth(MeshShape shape, const Mat4& m) {
    const float across = std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
    return 0.5f * (shape == MeshShape::Sphere ? std::max(across, glm::length(Vec3(m[1]))) : across);
}

bool ByShapeDetailThenNearest(const DrawItem& a, const DrawItem& b) {
    if (a.scenery != b.scenery)
        return b.scenery;
    if (a.shape != b.shape)
        return a.shape < b.shape;
    return a.detail != b.detail ? a.detail < b.detail : a.distance < b.distance;
}

}  // namespace

MeshDetail SceneDrawList::DetailFor(float radiusPixels) {
    if (radiusPixels < kLowestDetailPixels)
        return MeshDetail::Lowest;
    if (radiusPixels < kLowDetailPixels)
        return MeshDetail::Low;
    return radiusPixels < kMediumDetailPixels ? MeshDetail::Medium : MeshDetail::High;
}

void SceneDrawList::Collect(const std::vector<const SceneObject*>& roots, Vec3 eye, const Frustum& view,
                            const Frustum& shadow, float pixelsPerMetre) {
    _eye = eye;
    _pixelsPerMetre = pixelsPerMetre;
    _visible.clear();
    _casters.clear();
    _blobs.clear();
    _pools.clear();
    _occluders.clear();
    _considered = 0;
    _culled = 0;
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) Visit(*child, view, shadow);
    std::sort(_visible.begin(), _visible.end(), ByShapeDetailThenNearest);
    std::sort(_casters.begin(), _casters.end(), ByShapeDetailThenNearest);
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
        DrawItem item{{model, renderer->color, renderer->emission},
                      renderer->shape,
                      MeshDetail::High,
                      glm::dot(offset, offset)};
        if (item.shape != MeshShape::Box && item.shape != MeshShape::Plane) {
            const float distance = std::max(std::sqrt(item.distance), 0.01f);
            const float relief = item.shape == MeshShape::Capsule ? kCapsuleDetailScale : 1.0f;
            item.detail = DetailFor(Girth(item.shape, model) * _pixelsPerMetre / distance / relief);
        }
        const float radius = ShapeRadius(item.shape) * LargestAxisScale(model);
        item.scenery = radius >= kSceneryRadius;
        if (view.Intersects(centre, radius)) {
            if (item.scenery && (item.shape == MeshShape::Box || item.shape == MeshShape::Plane)) {
                _occluders.push_back(item);
                AddInPieces(item, view);
            } else {
                _visible.push_back(item);
            }
        } else {
            ++_culled;
        }
        if (renderer->castShadows && shadow.Intersects(centre, radius))
            _casters.push_back(item);
    }
    AddGroundDiscs(object, view);
    for (const auto& child : object.children()) Visit(*child, view, shadow);
}

void SceneDrawList::AddGroundDiscs(const SceneObject& object, const Frustum& view) {
    const Vec3 at = object.transform().position();
    if (const BlobShadow* blob = object.GetComponent<BlobShadow>(); blob && blob->enabled()) {
        const BlobShadow::Footprint print = blob->At(at.y - blob->groundHeight);
        const Vec3 centre(at.x, blob->groundHeight, at.z);
        if (print.radius > 0 && view.Intersects(centre, print.radius))
            _blobs.push_back({centre, print.radius, print.opacity});
    }
    if (const LightPool* pool = object.GetComponent<LightPool>(); pool && pool->enabled()) {
        const Vec3 centre(at.x, pool->groundHeight, at.z);
        if (pool->radius > 0 && pool->color.a > 0 && view.Intersects(centre, pool->radius))
            _pools.push_back({centre, pool->radius, pool->color});
    }
}

void SceneDrawList::AddInPieces(const DrawItem& item, const Frustum& view) {
    const Mat4& model = item.instance.model;
    // A plane is flat: its pieces need cutting along its two sides only.
    const bool plane = item.shape == MeshShape::Plane;
    glm::ivec3 pieces(1);
    for (int axis = 0; axis < 3; ++axis)
        if (!(plane && axis == 1))
            pieces[axis] =
                std::clamp(static_cast<int>(std::ceil(glm::length(Vec3(model[axis])) / kPieceMetres)), 1,
                           kMostPiecesPerAxis);
    const Vec3 size = Vec3(1) / Vec3(pieces);
    const float radius = ShapeRadius(item.shape) * LargestAxisScale(model * glm::scale(Mat4(1), size));
    for (int x = 0; x < pieces.x; ++x)
        for (int y = 0; y < pieces.y; ++y)
            for (int z = 0; z < pieces.z; ++z) {
                // The piece's centre in the unit solid's own space, from -0.5 to 0.5 on each axis.
                const Vec3 local = (Vec3(x, y, z) + 0.5f) * size - 0.5f;
                DrawItem piece = item;
                // Neighbours overlap by a hair: their shared edges, worked out from different
                // matrices, could otherwise leave a crack of single pixels between them.
                piece.instance.model =
                    model * glm::translate(Mat4(1), local) * glm::scale(Mat4(1), size * (1 + kPieceOverlap));
                const Vec3 centre(piece.instance.model[3]);
                if (!view.Intersects(centre, radius)) {
                    ++_culled;
                    continue;
                }
                const Vec3 offset = centre - _eye;
                piece.distance = glm::dot(offset, offset);
                _visible.push_back(piece);
            }
}

}  // namespace ff
