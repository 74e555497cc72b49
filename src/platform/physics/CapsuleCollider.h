#pragma once
// An upright capsule collider: a fighter's body.
#include "platform/physics/Collider.h"

namespace ff {

class CapsuleCollider : public Collider {
    FF_TYPE(CapsuleCollider, Collider)
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 ShapeParameters() const override { return Vec3(radius, height, 0); }
    Vec3 LocalHalfExtents() const override;

    float radius = 0.5f;
    // End to end along the object's y axis, caps included; never less than the diameter.
    float height = 2;
};

}  // namespace ff
