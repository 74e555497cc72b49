#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(BoxCollider)

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.CheckedField("size", &BoxCollider::size, [](const Vec3& v) { return PositiveSize(v); });
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    const Vec3 half =
        glm::max(glm::max(size, Vec3(kMinimumSize)) * glm::abs(scale), Vec3(kMinimumSize)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet's default margin rounds small boxes off; keep it well inside the thinnest side.
    shape->setMargin(std::min(0.04f, glm::min(half.x, glm::min(half.y, half.z)) * 0.2f));
    return shape;
}

}  // namespace ff
