/*
 * Keeps a collider in the physics world while it is active and supplies the checks for its
 * reflected fields. Activation adds the collider before reporting its object as changed, and
 * deactivation removes it before doing so. The derived shapes use the size checks here for their
 * own fields.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Collider)

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.CheckedField("layer", &Collider::layer, [](int value) {
        return value >= 0 && value < 32 ? std::string()
                                        : "layer must be from 0 to 31, got " + std::to_string(value);
    });
}

void Collider::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Add(*this);
        world->ComponentsChanged(object());
    }
}

void Collider::OnDeactivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Remove(*this);
        world->ComponentsChanged(object());
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled Rigidbody counts as none, so the result is null for it too.
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

Vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

std::string Collider::PositiveSize(float value) {
    return value > 0 ? std::string() : "size must be greater than 0, got " + std::to_string(value);
}

std::string Collider::PositiveSize(const Vec3& value) {
    // Stops at the first bad axis, so (1, 0, -2) reports the 0; the negated comparison also
    // refuses NaN.
    for (int i = 0; i < 3; ++i)
        if (!(value[i] > 0))
            return "size must be greater than 0 on every axis, got " + std::to_string(value[i]);
    return {};
}

}  // namespace ff
