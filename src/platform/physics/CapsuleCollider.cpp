/*
 * Turns a capsule's radius and height into a Bullet shape and into unscaled half extents, both
 * keeping the height at least the diameter.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CapsuleCollider)

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.CheckedField("radius", &CapsuleCollider::radius, [](float v) { return PositiveSize(v); });
    t.CheckedField("height", &CapsuleCollider::height, [](float v) { return PositiveSize(v); });
}

Vec3 CapsuleCollider::LocalHalfExtents() const {
    return Vec3(radius, std::max(height * 0.5f, radius), radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const float r = std::max(std::max(radius, kMinimumSize) * std::max(s.x, s.z), kMinimumSize);
    // With radius 0.5, height 2 and scale (2, 1, 1), r is 1 and total is 2, so nothing is left
    // between the caps and the shape is a sphere.
    const float total = std::max(std::max(height, kMinimumSize) * s.y, 2 * r);
    // Bullet's capsule height is the distance between the centres of its two caps.
    return std::make_unique<btCapsuleShape>(r, total - 2 * r);
}

}  // namespace ff
