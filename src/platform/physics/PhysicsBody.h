#pragma once
// Inside the physics world: one collider's body in the simulation, and conversions between the
// engine's vectors and Bullet's. Only the physics world's sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ff {

namespace bullet {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Static: scenery. Kinematic: moved by its object. Dynamic: moved by the simulation.
enum class Motion { Static, Kinematic, Dynamic };

}  // namespace bullet

// One collider's presence in the simulation. The world removes it when the collider leaves, so
// `collider` is live for as long as the body exists.
struct PhysicsWorld::Body {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    bullet::Motion motion = bullet::Motion::Static;
    bool trigger = false;
    int layer = 0;
    Vec3 parameters{0};
    Vec3 scale{1};
    Vec3 center{0};
    Vec4 rigidSettings{0};
    // The rigid body driving the simulated body when it was built.
    Ref<Rigidbody> rigidbody;
    // The components on the collider's object that decide how it moves, looked up again only
    // when one of them comes or goes (not every fixed step).
    bool componentsKnown = false;
    Ref<Rigidbody> attached;
    Ref<CharacterBody> character;
    // The collider is its object's first, the one a rigid body drives.
    bool firstCollider = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;
    // Its leaf among the scenery a crowd's sweeps meet, if it is scenery.
    btDbvtNode* sceneryLeaf = nullptr;
    // The object's pose when last applied to the simulation or written back from it.
    Vec3 syncedPosition{0};
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0};

    bool moves() const { return motion != bullet::Motion::Static; }
    bool inCrowd() const {
        const CharacterBody* c = character.Get();
        return c && c->inCrowd;
    }
};

namespace bullet {

inline PhysicsWorld::Body* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsWorld::Body*>(object->getUserPointer()) : nullptr;
}

// Where Bullet holds the shape: the object's pose moved by the collider's scaled centre.
inline btTransform ShapePose(const PhysicsWorld::Body& body, const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * (body.center * body.scale)));
}

}  // namespace bullet
}  // namespace ff
