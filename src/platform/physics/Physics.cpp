/*
 * Forwards physics queries and requests to the current physics world, looked up anew on each call.
 * Without a world the casts return false and IgnoreCollision does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace ff {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
    // The caller wants only yes or no, so the details go to a local.
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored, layerMask);
}

bool Physics::SphereCastStatic(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                               RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->SphereCastStatic(origin, radius, direction, maxDistance, hit);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->IgnoreCollision(a, b, ignore);
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this still gives a downward pull of 9.81, not zero.
    return world ? world->gravity() : Vec3(0, -9.81f, 0);
}

}  // namespace ff
