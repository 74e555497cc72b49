/*
 * Registers the sphere's checked radius and builds its scaled Bullet shape.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SphereCollider)

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.CheckedField("radius", &SphereCollider::radius, [](float v) { return PositiveSize(v); });
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const float largest = std::max(s.x, std::max(s.y, s.z));
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5,
    // unless kMinimumSize is larger.
    return std::make_unique<btSphereShape>(std::max(std::max(radius, kMinimumSize) * largest, kMinimumSize));
}

}  // namespace ff
