/*
 * Holds a rigid body's settings and routes velocity to the Bullet body while one is attached,
 * otherwise to a stored copy. Forces gather as acceleration until TakeAcceleration empties the
 * sum, while impulses change the velocity at once. Activation and deactivation only notify the
 * current physics world, if there is one.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Rigidbody)

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.CheckedField("mass", &Rigidbody::mass, [](float v) {
        return v > 0 ? std::string() : "mass must be greater than 0, got " + std::to_string(v);
    });
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("continuousCollision", &Rigidbody::continuousCollision);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
    t.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
}

void Rigidbody::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->ComponentsChanged(object());
}

void Rigidbody::OnDeactivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->ComponentsChanged(object());
}

Vec3 Rigidbody::velocity() const {
    if (!_body)
        return _velocity;
    const btVector3& v = _body->getLinearVelocity();
    return Vec3(v.x(), v.y(), v.z());
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    _velocity = velocity;
    if (!_body)
        return;
    _body->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
    // Bullet does not move a sleeping body, and setting its velocity alone does not wake it.
    _body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Code can set the public mass field past the check, so zero or less divides as 1; with mass
    // 2, a force of 10 adds 5.
    const float safeMass = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force:
            _acceleration += force / safeMass;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + force / safeMass);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::Attach(btRigidBody* body) {
    // Saves the live velocity before the pointer goes, so that the next Attach can hand it to the
    // new body.
    if (_body && !body)
        _velocity = velocity();
    _body = body;
    if (_body)
        SetVelocity(_velocity);
}

Vec3 Rigidbody::TakeAcceleration() {
    const Vec3 a = _acceleration;
    _acceleration = Vec3(0);
    return a;
}

}  // namespace ff
