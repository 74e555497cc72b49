#pragma once
// The six planes of a view volume, for throwing away solids that cannot be seen.
#include <array>

#include "platform/math/Math.h"

namespace ff {

class Frustum {
public:
    // From a projection times view matrix with OpenGL's -1..1 depth range.
    explicit Frustum(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> _planes{};  // xyz: inward normal (unit length), w: offset
};

}  // namespace ff
