#pragma once
// Makes its object's collider a moving body: dynamic (gravity, velocity, forces, contacts) or
// kinematic (moved by its object, pushing dynamic bodies aside). The pose of a dynamic body is
// written back to its object after every physics step.
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

class btRigidBody;

namespace ff {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
FF_ENUM_NAMES(ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");

class Rigidbody : public Component {
    FF_TYPE(Rigidbody, Component)
public:
    static void Describe(TypeBuilder<Rigidbody>& t);
    // Tell the physics world its colliders on this object move differently now.
    void OnActivate() override;
    void OnDeactivate() override;

    // Units per second.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // Kilograms; more than 0.
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    // Sweeps the body along its motion each step so that a small fast body cannot pass through
    // thin walls or fighters.
    bool continuousCollision = false;
    // The body keeps its rotation (fighters and other upright bodies).
    bool freezeRotation = false;

private:
    friend class PhysicsWorld;
    void Attach(btRigidBody* body);
    // Takes the acceleration gathered since the last step.
    Vec3 TakeAcceleration();

    btRigidBody* _body = nullptr;
    Vec3 _velocity{0};
    Vec3 _acceleration{0};
};

}  // namespace ff
