#pragma once
// The solids to draw this frame: every enabled MeshRenderer on an active object in the loaded
// scenes, with its world matrix and the detail its size on screen needs, grouped by shape and
// detail so each group is one instanced draw, and nearest first within a group so the depth
// test spares the shading of hidden surfaces; large scenery comes last for the same reason. Solids outside
// the view are dropped; shadow casters are culled against the light's volume.
#include <cstddef>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeMesh.h"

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
    MeshDetail detail = MeshDetail::High;
    float distance = 0;  // from the eye, squared
    // A floor, a wall, a building: drawn after everything else, so the depth test spares the
    // shading of what the fighters and props in front of it hide.
    bool scenery = false;
};

// A BlobShadow's disc this frame: centre on the ground, radius in metres, opacity.
struct GroundBlob {
    Vec3 centre{0};
    float radius = 0;
    float opacity = 0;
};

// A LightPool's disc this frame: centre on the ground, radius in metres, the light it adds.
struct GroundPool {
    Vec3 centre{0};
    float radius = 0;
    Color color;
};

// The number of items, from the front, that hold at least `share` (0..1) of all the items'
// triangles, as `trianglesOf(item)` counts them: where to hand a first part of a frame's solids
// to the rasteriser while the rest are still being submitted.
template <class TrianglesOf>
size_t ItemsHoldingShare(const std::vector<DrawItem>& items, double share, TrianglesOf trianglesOf) {
    size_t total = 0;
    for (const DrawItem& item : items) total += trianglesOf(item);
    const double wanted = share * static_cast<double>(total);
    size_t count = 0, held = 0;
    while (count < items.size() && static_cast<double>(held) < wanted) held += trianglesOf(items[count++]);
    return count;
}

class SceneDrawList {
public:
    // Curved solids whose radius on screen is below these many pixels are cut more coarsely:
    // the facets then stay within about two pixels of the true outline (a software rasteriser pays
    // for every small triangle more than for its pixels), and below the
    // lowest the round caps of solids that small keep one ring.
    static constexpr float kLowestDetailPixels = 10;
    static constexpr float kLowDetailPixels = 25;
    static constexpr float kMediumDetailPixels = 56;
    // Capsules step down at this many times those radii: most of a capsule's outline is its
    // straight sides, which show no facets, and its round ends mostly sit inside the joints
    // they link (a fight's limbs and bodies are capsules, a quarter of its triangles spared).
    static constexpr float kCapsuleDetailScale = 1.25f;
    // Solids whose bounding sphere is at least this large (metres) count as scenery.
    static constexpr float kSceneryRadius = 3;
    // Scenery boxes and planes are drawn in pieces at most this long (metres), up to so many
    // along each side: the solids' fog and lighting are worked out at their corners, and pieces
    // this size carry the fog's ramp smoothly where the whole floor of a street could not. Of a
    // box, only the faces turned to the eye are drawn, each in flat pieces (planes).
    static constexpr float kPieceMetres = 8;
    static constexpr int kMostPiecesPerAxis = 8;
    static constexpr float kPieceOverlap = 1e-3f;  // of a piece's size

    // Collects from the children of each root (scene roots), keeping the storage between frames.
    // `pixelsPerMetre` is how many pixels across one metre looks from one metre away (the
    // projection's vertical scale times half the screen's height).
    void Collect(const std::vector<const SceneObject*>& roots, Vec3 eye, const Frustum& view,
                 const Frustum& shadow, float pixelsPerMetre);

    // The detail for a curved solid of that radius on screen, in pixels.
    static MeshDetail DetailFor(float radiusPixels);

    // Sorted by shape, then detail, then nearest first; scenery after the rest.
    const std::vector<DrawItem>& visible() const { return _visible; }
    const std::vector<DrawItem>& shadowCasters() const { return _casters; }
    // Blob shadows in view.
    const std::vector<GroundBlob>& blobs() const { return _blobs; }
    // Light pools in view.
    const std::vector<GroundPool>& pools() const { return _pools; }
    // The scenery boxes and planes in view, whole, and the SkyOccluders' boxes: what can hide the sky.
    const std::vector<DrawItem>& occluders() const { return _occluders; }
    // How many MeshRenderers were looked at, culled or not.
    size_t considered() const { return _considered; }
    // How many solids, or pieces of scenery, were left out as outside the view.
    size_t culled() const { return _culled; }

private:
    void Visit(const SceneObject& object, const Frustum& view, const Frustum& shadow);
    void AddInPieces(const DrawItem& item, const Frustum& view);
    void AddPlaneInPieces(const DrawItem& item, const Frustum& view);
    void AddBoxFacesInPieces(const DrawItem& item, const Frustum& view);
    // Adds one piece of `whole` placed by `model`, unless its bounding sphere is out of view.
    void AddPiece(const DrawItem& whole, const Mat4& model, float radius, const Frustum& view);
    // How many pieces the whole is cut into along that axis of its own.
    static int PiecesAlong(const Mat4& model, int axis);
    void AddGroundDiscs(const SceneObject& object, const Frustum& view);
    void AddSkyOccluder(const SceneObject& object, const Frustum& view);

    Vec3 _eye{0};
    float _pixelsPerMetre = 0;
    std::vector<DrawItem> _visible;
    std::vector<DrawItem> _casters;
    std::vector<GroundBlob> _blobs;
    std::vector<GroundPool> _pools;
    std::vector<DrawItem> _occluders;
    size_t _considered = 0;
    size_t _culled = 0;
};

}  // namespace ff
