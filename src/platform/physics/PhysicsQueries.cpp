// Ray casts and character sweeps: the queries the physics world answers between steps.
#include <algorithm>
#include <cmath>

#include "platform/physics/CrowdObstacles.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

using namespace bullet;

namespace {

using Body = PhysicsWorld::Body;

// Sweeps and casts longer than this are cut short.
constexpr float kLongestRay = 1e5f;

// The nearest solid collider on the wanted layers.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && !body->trigger && ((1 << body->layer) & _layerMask) != 0;
    }

private:
    int _layerMask;
};

// The first solid static or kinematic collider a moving character runs into. Surfaces the move
// leaves or slides along are not obstacles, so a character standing on a floor can walk; nor are
// the other members of a crowd the character belongs to.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const Body& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          _self(&self.collider->object()),
          _inCrowd(self.inCrowd()),
          _direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && &body->collider->object() != _self && !body->trigger &&
               body->motion != Motion::Dynamic && !(_inCrowd && body->inCrowd());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(_direction) > -1e-4f)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const SceneObject* _self;
    bool _inCrowd;
    btVector3 _direction;
};

// A crowd member's sweep, against what is outside its crowd only (Bullet's own sweep would walk
// every neighbour in the broadphase to ignore it), nearest hit first as Bullet's would find it.
void SweepPastCrowd(const std::vector<Body*>& obstacles, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to, SweepCallback& sweep) {
    for (Body* obstacle : obstacles) {
        btCollisionObject* object = obstacle->object.get();
        if (!sweep.needsCollision(object->getBroadphaseHandle()))
            continue;
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), sweep, 0);
        if (sweep.m_closestHitFraction == 0)
            return;
    }
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask) {
    const float length = glm::length(direction);
    if (!(maxDistance > 0) || !(length > 0) || !std::isfinite(length))
        return false;
    SyncPoses();
    const Vec3 unit = direction / length;
    // Cast a little past the limit: Bullet drops a hit that lies exactly at the ray's end.
    const float reach = std::min(maxDistance, kLongestRay);
    const float tolerance = 1e-5f * std::max(1.0f, reach);
    const float cast = reach + 10 * tolerance;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * cast);
    RayCallback callback(from, to, layerMask);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit())
        return false;
    const btCollisionObject* object = callback.m_collisionObject;
    // Bullet's cast against a convex shape is off by about 1e-5 of the ray's length; a second,
    // short cast at the hit gives the distance the range test needs.
    float distance = callback.m_closestHitFraction * cast;
    const float back = std::min(distance, 1.0f);
    const btVector3 nearFrom = ToBt(origin + unit * (distance - back));
    const btVector3 nearTo = ToBt(origin + unit * (distance + 1.0f));
    btCollisionWorld::ClosestRayResultCallback refine(nearFrom, nearTo);
    _world->rayTestSingle(btTransform(btQuaternion::getIdentity(), nearFrom),
                          btTransform(btQuaternion::getIdentity(), nearTo),
                          const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                          object->getWorldTransform(), refine);
    if (refine.hasHit()) {
        distance = distance - back + refine.m_closestHitFraction * (back + 1.0f);
        callback.m_hitPointWorld = refine.m_hitPointWorld;
        callback.m_hitNormalWorld = refine.m_hitNormalWorld;
    }
    if (distance > reach + tolerance)
        return false;
    hit.collider.Reset(BodyOf(object)->collider);
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.distance = distance;
    return true;
}

Vec3 PhysicsWorld::MoveCharacter(Collider& collider, const Vec3& delta, float skinWidth, bool& collided) {
    collided = false;
    Transform& t = collider.transform();
    SyncPoses();
    Body* body = Find(collider);
    if (!body || !body->shape->isConvex()) {
        t.Translate(delta);
        return delta;
    }
    const auto* shape = static_cast<const btConvexShape*>(body->shape.get());
    const btQuaternion rotation = ToBt(body->syncedRotation);
    const Vec3 start = FromBt(body->object->getWorldTransform().getOrigin());
    Vec3 position = start;
    Vec3 remaining = delta;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const float length = glm::length(remaining);
        if (length < 1e-6f)
            break;
        const btVector3 from = ToBt(position);
        const btVector3 to = ToBt(position + remaining);
        SweepCallback sweep(*body, from, to);
        const btTransform fromPose(rotation, from), toPose(rotation, to);
        if (body->inCrowd()) {
            btVector3 min, max, toMin, toMax;
            shape->getAabb(fromPose, min, max);
            shape->getAabb(toPose, toMin, toMax);
            min.setMin(toMin);
            max.setMax(toMax);
            SweepPastCrowd(_crowdObstacles->Near(min, max, _bodies), *shape, fromPose, toPose, sweep);
        } else {
            _world->convexSweepTest(shape, fromPose, toPose, sweep);
        }
        if (!sweep.hasHit()) {
            position += remaining;
            break;
        }
        collided = true;
        const float fraction = sweep.m_closestHitFraction;
        const Vec3 direction = remaining / length;
        position += direction * std::max(length * fraction - skinWidth, 0.0f);
        const Vec3 normal = FromBt(sweep.m_hitNormalWorld.normalized());
        remaining *= 1 - fraction;
        remaining -= normal * glm::dot(remaining, normal);
    }
    const Vec3 moved = position - start;
    // Every other pose is still mirrored if this move is the only change since they were.
    const bool othersSynced = _posesSyncedAt == Transform::changes();
    t.SetPosition(t.position() + moved);
    SyncPose(*body);
    if (othersSynced)
        _posesSyncedAt = Transform::changes();
    return moved;
}

}  // namespace ff
