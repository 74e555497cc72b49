#pragma once
// The base of every collision shape attached to a scene object. A collider with no rigid body is
// static scenery (walls, floors, props); with a rigid body or a character body it moves. A trigger
// volume reports overlaps through OnTriggerEnter and blocks nothing.
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btCollisionShape;

namespace ff {

class Rigidbody;

class Collider : public Component {
    FF_TYPE(Collider, Component)
public:
    static void Describe(TypeBuilder<Collider>& t);
    void OnActivate() override;
    void OnDeactivate() override;

    // The shape in the object's space with the object's scale applied; sizes below a thousandth
    // of a unit are raised to it so a shape always exists.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // The size values of the shape; the world rebuilds the shape when they change.
    virtual Vec3 ShapeParameters() const = 0;
    // Half the size of the shape's bounding box in the object's space, before scaling.
    virtual Vec3 LocalHalfExtents() const = 0;

    // The enabled rigid body on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    // The world-space centre of the shape.
    Vec3 WorldCenter() const;

    // "must be greater than 0" style reason for a size that is not positive; empty when fine.
    static std::string PositiveSize(float value);
    static std::string PositiveSize(const Vec3& value);

    static constexpr float kMinimumSize = 0.001f;

    bool isTrigger = false;
    // The shape's centre in the object's space.
    Vec3 center{0};
    // 0..31; ray casts pick layers by mask.
    int layer = 0;
};

}  // namespace ff
