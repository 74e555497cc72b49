#pragma once
// A box-shaped collider: walls, floors, crates, a knife's blade.
#include "platform/physics/Collider.h"

namespace ff {

class BoxCollider : public Collider {
    FF_TYPE(BoxCollider, Collider)
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 ShapeParameters() const override { return size; }
    Vec3 LocalHalfExtents() const override { return size * 0.5f; }

    // Full edge lengths along the object's x, y and z.
    Vec3 size{1};
};

}  // namespace ff
