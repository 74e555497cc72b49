#pragma once
// The physics simulation (Bullet): keeps one body per active collider, follows the scene in each
// fixed step, steps the simulation and then delivers trigger-enter and contact events to the
// components of the objects involved. Answers ray casts and character moves.
//
// Which pairs interact: two solid colliders when at least one has a dynamic rigid body; a trigger
// and a solid collider when at least one of them moves (a rigid body or a character body).
// Events fire once when a pair starts touching and again only after it has separated.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace ff {

class Collider;
class CrowdObstacles;
class SceneObject;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the running engine, if it has one.
    static PhysicsWorld* Current();

    void FixedStep(float step) override;

    Vec3 gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask);
    // Sweeps a ball of `radius` along the ray against solid static colliders only (scenery, not
    // fighters or props that move); `hit.distance` is how far its centre travels before touching.
    bool SphereCastStatic(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                          RaycastHit& hit);
    // Sweeps `collider` by `delta`, sliding along solid static and kinematic colliders; moves its
    // object and returns the displacement made.
    Vec3 MoveCharacter(Collider& collider, const Vec3& delta, float skinWidth, bool& collided);

    // The two colliders pass through each other (a knife and its thrower) until asked again with
    // false or one of them leaves the world; both must be in the world.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    // Colliders join while active and enabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    size_t bodyCount() const { return _bodies.size(); }
    // A collider, rigid body or character body on `object` came or went: the bodies of its
    // colliders look their components up again at the next step.
    void ComponentsChanged(const SceneObject& object);
    // Some character body joined or left a crowd (CharacterBody::inCrowd changed).
    void CrowdChanged();

    struct Body;
    using IgnoredPair = std::pair<const Collider*, const Collider*>;

private:
    struct Touch {
        std::uint64_t key;
        Body* a;
        Body* b;
        Vec3 point;
        Vec3 normalOnB;
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        Contact contactForA;
        Contact contactForB;
    };

    Body* Find(const Collider& collider) const;
    static void LookUpComponents(Body& body);
    void Build(Body& body);
    void Unbuild(Body& body);
    // Rebuilds a body whose collider, rigid body or scale changed, then follows its object.
    void Sync(Body& body);
    void SyncPose(Body& body);
    void SyncAll();
    // Queries between steps follow moved objects; shape and kind changes wait for the next step.
    void SyncPoses();
    void ApplyForces(float step);
    void WriteBack();
    void GatherTouches();
    void DeliverEvents();
    Event MakeEvent(const Touch& touch) const;

    Vec3 _gravity{0, -9.81f, 0};
    // Read by the pair filter, so it comes first.
    std::vector<IgnoredPair> _ignored;
    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<Body>> _bodies;
    std::unordered_map<const Collider*, Body*> _bodyOf;
    std::unique_ptr<CrowdObstacles> _crowdObstacles;
    // Transform::changes() when every pose was last mirrored; a query finding it unchanged (the
    // common case between one character's move and the next) skips the walk over every body.
    std::uint64_t _posesSyncedAt = ~std::uint64_t{0};
    std::uint32_t _nextId = 1;
    std::vector<Touch> _touches;
    std::vector<std::uint64_t> _touching;
    std::vector<std::uint64_t> _previous;
    std::vector<Event> _events;
};

}  // namespace ff
