// Sweeping a ball through the static scenery: how far a camera can stand from what it watches.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

using namespace bullet;

namespace {

// Only solid scenery stops the ball: fighters, thrown props and triggers are looked past.
class StaticSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StaticSweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsWorld::Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && !body->trigger && body->motion == Motion::Static;
    }
};

// Sweeps and casts longer than this are cut short.
constexpr float kLongestSweep = 1e5f;

}  // namespace

bool PhysicsWorld::SphereCastStatic(const Vec3& origin, float radius, const Vec3& direction,
                                    float maxDistance, RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(maxDistance > 0) || !(length > 0) || !std::isfinite(length) || !(radius > 0))
        return false;
    SyncPoses();
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestSweep);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    const btSphereShape ball(radius);
    StaticSweepCallback sweep(from, to);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    _world->convexSweepTest(&ball, start, end, sweep);
    if (!sweep.hasHit())
        return false;
    hit.collider.Reset(BodyOf(sweep.m_hitCollisionObject)->collider);
    hit.point = FromBt(sweep.m_hitPointWorld);
    hit.normal = FromBt(sweep.m_hitNormalWorld.normalized());
    hit.distance = sweep.m_closestHitFraction * reach;
    return true;
}

}  // namespace ff
