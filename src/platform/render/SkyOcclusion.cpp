/*
 * Finds the cells of a screen grid that lie wholly behind one scenery box or plane, so the sky
 * need not be drawn there. Compute picks the occluders that look largest, sends a ray from the eye
 * through every grid corner, and notes which face of each occluder the ray enters. A cell is
 * covered when its four corners enter the same face of the same occluder. The eye passed in must
 * be the point the view-projection matrix looks from.
 */
#include "platform/render/SkyOcclusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ff {
namespace {

// Half a unit solid's size, a hair smaller (see the header).
constexpr float kHalf = 0.5f * (1.0f - 1e-3f);
// How far inside the depth range a hit must be: the depth buffer cannot tell closer to the far
// plane from the sky, and nothing closer than the near plane is drawn.
constexpr float kDepthMargin = 1e-4f;

float LengthSquared(Vec3 v) {
    return glm::dot(v, v);
}

}  // namespace

void SkyOcclusion::CollectOccluders(const std::vector<DrawItem>& items, Vec3 eye) {
    _candidates.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.scenery || (item.shape != MeshShape::Box && item.shape != MeshShape::Plane))
            continue;
        const Mat4& model = item.instance.model;
        // A solid flattened to almost no volume has no usable inverse, which the rays need below.
        // Leaving it out only means less sky is skipped.
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-9f)
            continue;
        // How large it looks: its longest side over its distance, both squared. A rack's upright
        // beside the eye is nearer than the middle of the floor under it, but the floor covers more.
        const float side =
            std::max({LengthSquared(model[0]), LengthSquared(model[1]), LengthSquared(model[2])});
        // A 20 m floor centred 10 m away scores 400 / 100 = 4, a 2 m upright at 2 m scores 1. The
        // lower bound avoids dividing by zero at the centre.
        const float distance = LengthSquared(Vec3(model[3]) - eye);
        _candidates.push_back({side / std::max(distance, 1e-4f), i});
    }
    const auto largestFirst = [](const Candidate& a, const Candidate& b) {
        return a.apparentSize > b.apparentSize;
    };
    if (_candidates.size() > kMaxOccluders) {
        // Only the set of the largest matters at this point, so a partial ordering is enough; the
        // few that are kept are sorted next.
        std::nth_element(_candidates.begin(), _candidates.begin() + kMaxOccluders, _candidates.end(),
                         largestFirst);
        _candidates.resize(kMaxOccluders);
    }
    std::sort(_candidates.begin(), _candidates.end(), largestFirst);
    _occluders.clear();
    for (const Candidate& candidate : _candidates) {
        const DrawItem& item = items[candidate.index];
        _occluders.push_back({glm::inverse(item.instance.model), item.shape == MeshShape::Plane});
    }
}

// Returns kMissed or the face entered: 0 for a plane, axis * 2 plus 0 or 1 for a box's low or high
// side. The direction is not normalised; since the transform is affine, a distance along the ray
// found in local space holds in the world too.
std::uint8_t SkyOcclusion::EnteredFace(const Occluder& occluder, Vec3 eye, Vec3 direction) const {
    const Vec3 o(occluder.toLocal * Vec4(eye, 1));
    const Vec3 d(occluder.toLocal * Vec4(direction, 0));
    float entry = 0;
    std::uint8_t face = 0;
    if (occluder.plane) {
        if (std::abs(d.y) < 1e-12f)
            return kMissed;
        entry = -o.y / d.y;
        const Vec3 at = o + d * entry;
        if (entry <= 0 || std::abs(at.x) > kHalf || std::abs(at.z) > kHalf)
            return kMissed;
    } else {
        // The ray is inside the box from the last slab it enters to the first it leaves, so entry
        // takes the largest value and exit the smallest.
        float exit = std::numeric_limits<float>::max();
        entry = std::numeric_limits<float>::lowest();
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to a slab either misses the box or is not limited by this axis;
            // dividing by so small a number is avoided.
            if (std::abs(d[axis]) < 1e-12f) {
                if (std::abs(o[axis]) > kHalf)
                    return kMissed;
                continue;
            }
            const float a = (-kHalf - o[axis]) / d[axis], b = (kHalf - o[axis]) / d[axis];
            const float enter = std::min(a, b);
            // From -2 along +1 the low side is met at 1.5005 and the high side at 2.4995, so the
            // entry is 1.5005 through the low face.
            if (enter > entry) {
                entry = enter;
                face = static_cast<std::uint8_t>(axis * 2 + (d[axis] > 0 ? 0 : 1));
            }
            exit = std::min(exit, std::max(a, b));
        }
        // From inside a box its faces turn away and are not drawn.
        if (entry > exit || entry <= 0)
            return kMissed;
    }
    const Vec4 clip = _viewProjection * Vec4(eye + direction * entry, 1);
    // Depth runs from -w to w here: with w at 10, z must lie strictly between -9.999 and 9.999.
    if (clip.w <= 0 || clip.z <= -clip.w * (1 - kDepthMargin) || clip.z >= clip.w * (1 - kDepthMargin))
        return kMissed;
    return face;
}

void SkyOcclusion::Compute(const Mat4& viewProjection, Vec3 eye, const std::vector<DrawItem>& items,
                           int columns, int rows) {
    _viewProjection = viewProjection;
    _columns = columns;
    _rows = rows;
    _covered.assign(static_cast<size_t>(columns * rows), false);
    CollectOccluders(items, eye);
    const size_t count = _occluders.size();
    if (count == 0)
        return;
    const Mat4 toWorld = glm::inverse(viewProjection);
    const int stride = columns + 1;
    // One byte for each corner and occluder: a 4 by 3 grid has 20 corners, so two occluders take
    // 40. Old values may remain after resizing, but the loop below overwrites them all.
    _faces.resize(static_cast<size_t>(stride * (rows + 1)) * count);
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const Vec2 ndc(-1.0f + 2.0f * static_cast<float>(column) / static_cast<float>(columns),
                           -1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(rows));
            const Vec4 far = toWorld * Vec4(ndc, 1, 1);
            // The ray ends on the far plane, so an entry of 1 would lie exactly there.
            const Vec3 direction = Vec3(far) / far.w - eye;
            std::uint8_t* faces = &_faces[static_cast<size_t>(row * stride + column) * count];
            for (size_t i = 0; i < count; ++i) faces[i] = EnteredFace(_occluders[i], eye, direction);
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::uint8_t* corners[4] = {
                &_faces[static_cast<size_t>(row * stride + column) * count],
                &_faces[static_cast<size_t>(row * stride + column + 1) * count],
                &_faces[static_cast<size_t>((row + 1) * stride + column) * count],
                &_faces[static_cast<size_t>((row + 1) * stride + column + 1) * count]};
            // A flat face is convex and its depth changes linearly over the screen, so four
            // corners that hit it within the depth range vouch for everything between them.
            // Largest first lets this loop tend to stop early.
            for (size_t i = 0; i < count; ++i) {
                const std::uint8_t face = corners[0][i];
                if (face != kMissed && corners[1][i] == face && corners[2][i] == face &&
                    corners[3][i] == face) {
                    _covered[static_cast<size_t>(row * columns + column)] = true;
                    break;
                }
            }
        }
}

size_t SkyOcclusion::coveredCount() const {
    return static_cast<size_t>(std::count(_covered.begin(), _covered.end(), true));
}

}  // namespace ff
