/*
 * Walks the active objects of the given scene roots and turns them into lists of solids, shadow
 * casters, ground discs and sky occluders. Collect stores the eye and pixel scale, empties the
 * lists, lets Visit recurse from the roots' children and sorts solids and casters at the end.
 * Visit works out a solid's detail, bounding sphere and scenery flag while it is still whole;
 * large boxes and planes in view are then cut up, and AddPiece culls their pieces one by one.
 */
#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/BlobShadow.h"
#include "platform/render/Frustum.h"
#include "platform/render/LightPool.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/SkyOccluder.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

// The unit solids are built once, on the first call, and only their bounding radii kept: about
// 0.866 for a box (half its diagonal), 1 for a capsule.
float ShapeRadius(MeshShape shape) {
    static const std::array<float, kMeshShapeCount> radii = [] {
        std::array<float, kMeshShapeCount> r{};
        for (int i = 0; i < kMeshShapeCount; ++i)
            r[i] = ShapeMesh::Build(static_cast<MeshShape>(i)).BoundingRadius();
        return r;
    }();
    return radii[static_cast<int>(shape)];
}

// The first three columns are the unit axes as placed in the world, so their lengths are the
// scales along them.
float LargestAxisScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// The radius of a curved solid about its own axis (a sphere's largest), in metres.
float Girth(MeshShape shape, const Mat4& m) {
    // The curved solids stand around Y, so the larger of the X and Z scales is the diameter; the
    // length of a capsule or cylinder must not make it count as thicker.
    const float across = std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
    return 0.5f * (shape == MeshShape::Sphere ? std::max(across, glm::length(Vec3(m[1]))) : across);
}

// Squared distances sort the same as plain ones, so no root is needed. Scenery is compared before
// shape, which keeps it behind all the other groups.
bool ByShapeDetailThenNearest(const DrawItem& a, const DrawItem& b) {
    if (a.scenery != b.scenery)
        return b.scenery;
    if (a.shape != b.shape)
        return a.shape < b.shape;
    return a.detail != b.detail ? a.detail < b.detail : a.distance < b.distance;
}

}  // namespace

// A radius right on a limit gets the finer cut: 10 pixels gives Low, 25 Medium and 56 High.
MeshDetail SceneDrawList::DetailFor(float radiusPixels) {
    if (radiusPixels < kLowestDetailPixels)
        return MeshDetail::Lowest;
    if (radiusPixels < kLowDetailPixels)
        return MeshDetail::Low;
    return radiusPixels < kMediumDetailPixels ? MeshDetail::Medium : MeshDetail::High;
}

void SceneDrawList::Collect(const std::vector<const SceneObject*>& roots, Vec3 eye, const Frustum& view,
                            const Frustum& shadow, float pixelsPerMetre) {
    // Visit and the methods it calls read these two members, so they must be set before the walk
    // starts.
    _eye = eye;
    _pixelsPerMetre = pixelsPerMetre;
    _visible.clear();
    _casters.clear();
    _blobs.clear();
    _pools.clear();
    _occluders.clear();
    _considered = 0;
    _culled = 0;
    // The roots themselves are not looked at, only what hangs below them.
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) Visit(*child, view, shadow);
    std::sort(_visible.begin(), _visible.end(), ByShapeDetailThenNearest);
    std::sort(_casters.begin(), _casters.end(), ByShapeDetailThenNearest);
}

void SceneDrawList::Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow) {
    // Returning here leaves out the whole subtree, not just this object.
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
        // A sphere 0.3 m across has a girth of 0.15; at 5 m with 1000 pixels per metre it looks 30
        // pixels in radius and gets Medium. A capsule as thick is divided by 1.25, comes to 24 and
        // gets Low.
        if (item.shape != MeshShape::Box && item.shape != MeshShape::Plane) {
            // The lower bound keeps the division finite when the eye sits at the solid's centre.
            const float distance = std::max(std::sqrt(item.distance), 0.01f);
            const float relief = item.shape == MeshShape::Capsule ? kCapsuleDetailScale : 1.0f;
            item.detail = DetailFor(Girth(item.shape, model) * _pixelsPerMetre / distance / relief);
        }
        // Scenery is decided on the whole solid: a 4 m cube has a radius of about 3.46 and counts,
        // a 3 m cube with 2.6 does not. Pieces copy the flag, so they sort last however small they
        // are.
        const float radius = ShapeRadius(item.shape) * LargestAxisScale(model);
        item.scenery = radius >= kSceneryRadius;
        if (view.Intersects(centre, radius)) {
            // The sky test needs the uncut solid, so it is stored before cutting. Large curved
            // solids are scenery too, but are drawn whole.
            if (item.scenery && (item.shape == MeshShape::Box || item.shape == MeshShape::Plane)) {
                _occluders.push_back(item);
                AddInPieces(item, view);
            } else {
                _visible.push_back(item);
            }
        } else {
            ++_culled;
        }
        // Tested apart from the view, since a solid off screen can still throw its shadow into the
        // picture. Casters stay whole, even where the visible list holds pieces.
        if (renderer->castShadows && shadow.Intersects(centre, radius))
            _casters.push_back(item);
    }
    AddSkyOccluder(object, view);
    AddGroundDiscs(object, view);
    // Children are visited even if this solid was culled: its sphere covers only its own mesh, not
    // theirs.
    for (const auto& child : object.children()) Visit(*child, view, shadow);
}

void SceneDrawList::AddSkyOccluder(const SceneObject& object, const Frustum& view) {
    const SkyOccluder* occluder = object.GetComponent<SkyOccluder>();
    if (!occluder || !occluder->enabled())
        return;
    const Mat4& model = object.transform().localToWorld();
    const Vec3 centre(model[3]), offset = centre - _eye;
    // The final true marks the box as scenery whatever its size, because SkyOcclusion passes over
    // items without that flag. It goes into no drawn list, so its colours stay at their defaults.
    if (view.Intersects(centre, ShapeRadius(MeshShape::Box) * LargestAxisScale(model)))
        _occluders.push_back(
            {{model, {}, {}}, MeshShape::Box, MeshDetail::High, glm::dot(offset, offset), true});
}

void SceneDrawList::AddGroundDiscs(const SceneObject& object, const Frustum& view) {
    const Vec3 at = object.transform().position();
    if (const BlobShadow* blob = object.GetComponent<BlobShadow>(); blob && blob->enabled()) {
        // The footprint depends on the object's height above the ground, while the disc itself
        // lies at ground height; a radius of zero means no shadow.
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
    if (item.shape == MeshShape::Plane)
        AddPlaneInPieces(item, view);
    else
        AddBoxFacesInPieces(item, view);
}

void SceneDrawList::AddPiece(const DrawItem& whole, const Mat4& model, float radius, const Frustum& view) {
    const Vec3 centre(model[3]);
    if (!view.Intersects(centre, radius)) {
        ++_culled;
        return;
    }
    DrawItem piece = whole;
    piece.instance.model = model;
    const Vec3 offset = centre - _eye;
    // Each piece gets its own distance; with the one copied from the whole, nearest first would
    // mean nothing among the pieces of one floor.
    piece.distance = glm::dot(offset, offset);
    _visible.push_back(piece);
}

// A side of 20 m gives 3 pieces. One of 100 m would need 13 but is held to 8, each 12.5 m long,
// and a side of no length still gives 1, so the callers can divide by the result.
int SceneDrawList::PiecesAlong(const Mat4& model, int axis) {
    return std::clamp(static_cast<int>(std::ceil(glm::length(Vec3(model[axis])) / kPieceMetres)), 1,
                      kMostPiecesPerAxis);
}

void SceneDrawList::AddPlaneInPieces(const DrawItem& item, const Frustum& view) {
    const Mat4& model = item.instance.model;
    // A plane is flat: its pieces need cutting along its two sides only.
    const glm::ivec2 pieces(PiecesAlong(model, 0), PiecesAlong(model, 2));
    const Vec3 size(1.0f / static_cast<float>(pieces.x), 1, 1.0f / static_cast<float>(pieces.y));
    // One radius serves all the pieces, as they are equal in size. The Y scale counts as well,
    // though a plane is flat, which can only make the sphere larger.
    const float radius = ShapeRadius(item.shape) * LargestAxisScale(model * glm::scale(Mat4(1), size));
    for (int x = 0; x < pieces.x; ++x)
        for (int z = 0; z < pieces.y; ++z) {
            // The piece's centre in the unit plane's own space, from -0.5 to 0.5 on each side.
            const Vec3 local((static_cast<float>(x) + 0.5f) * size.x - 0.5f, 0,
                             (static_cast<float>(z) + 0.5f) * size.z - 0.5f);
            // Neighbours overlap by a hair: their shared edges, worked out from different
            // matrices, could otherwise leave a crack of single pixels between them.
            AddPiece(item,
                     model * glm::translate(Mat4(1), local) * glm::scale(Mat4(1), size * (1 + kPieceOverlap)),
                     radius, view);
        }
}

// Of a box only the outside can be seen, and of that only the faces turned to the eye (the rest
// the rasteriser would throw away after shading their corners): each such face is laid as flat
// pieces, the unit plane turned onto it, and the walls between the pieces of a box cut whole,
// which could never be seen, are not drawn at all. Corners keep the box's positions and
// normals, so the lighting and the fog worked out there are the box's own.
void SceneDrawList::AddBoxFacesInPieces(const DrawItem& item, const Frustum& view) {
    const Mat4& model = item.instance.model;
    // The inverse transpose keeps normals at right angles to their faces when the box is scaled
    // unevenly. Their length is left as it comes, because only the sign of the dot product below
    // matters.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    for (int axis = 0; axis < 3; ++axis) {
        // The plane's sides lie along the box's other two axes; its up along the face's outward normal.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const glm::ivec2 pieces(PiecesAlong(model, u), PiecesAlong(model, v));
        const float su = 1.0f / static_cast<float>(pieces.x), sv = 1.0f / static_cast<float>(pieces.y);
        // Half the diagonal of one piece: a piece of 6 by 8 m gives 5 m, plus the overlap.
        const float radius = 0.5f * (1 + kPieceOverlap) *
                             std::sqrt(glm::dot(Vec3(model[u]), Vec3(model[u])) * su * su +
                                       glm::dot(Vec3(model[v]), Vec3(model[v])) * sv * sv);
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 outward(0);
            outward[axis] = side;
            const Vec3 faceCentre(model * Vec4(outward * 0.5f, 1));
            // An eye exactly in the face's plane sees it edge on, so zero is skipped too. From
            // inside the box no face passes.
            if (glm::dot(_eye - faceCentre, normals * outward) <= 0)
                continue;
            // This matrix lays the unit plane on the face in the box's own space: its X goes along
            // u, its Y outward and its Z along v.
            Mat4 onFace(0);
            onFace[0][u] = su * (1 + kPieceOverlap);
            onFace[1] = Vec4(outward, 0);
            onFace[2][v] = sv * (1 + kPieceOverlap);
            for (int i = 0; i < pieces.x; ++i)
                for (int j = 0; j < pieces.y; ++j) {
                    Vec3 centre = outward * 0.5f;
                    // With two pieces along u the centres fall at -0.25 and 0.25.
                    centre[u] = (static_cast<float>(i) + 0.5f) * su - 0.5f;
                    centre[v] = (static_cast<float>(j) + 0.5f) * sv - 0.5f;
                    onFace[3] = Vec4(centre, 1);
                    DrawItem face = item;
                    face.shape = MeshShape::Plane;
                    AddPiece(face, model * onFace, radius, view);
                }
        }
    }
}

}  // namespace ff
