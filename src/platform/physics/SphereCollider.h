/*
 * Describes a sphere to the collider base by its unscaled radius; only CreateShape takes the
 * scale.
 */
#pragma once
// A ball-shaped collider.
#include "platform/physics/Collider.h"

namespace ff {

class SphereCollider : public Collider {
    FF_TYPE(SphereCollider, Collider)
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    // The radius alone defines the shape, so the other components stay 0.
    Vec3 ShapeParameters() const override { return Vec3(radius, 0, 0); }
    Vec3 LocalHalfExtents() const override { return Vec3(radius); }

    float radius = 0.5f;
};

}  // namespace ff
