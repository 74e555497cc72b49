/*
 * Takes the planes from sums and differences of the matrix's rows, then tests spheres against
 * them.
 */
#include "platform/render/Frustum.h"

namespace ff {

Frustum::Frustum(const Mat4& m) {
    // The matrix is indexed column first, so each row is gathered across the columns.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane distances comparable with a radius.
    for (Vec4& p : _planes) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(Vec3 centre, float radius) const {
    // With radius 2, a centre 1.5 outside a plane is kept and one 2.5 outside is rejected.
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

}  // namespace ff
