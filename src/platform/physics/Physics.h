#pragma once
// Physics queries for game code, answered by the engine's physics world (none: nothing is hit).
#include <limits>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace ff {

class Collider;

class Physics {
public:
    // Colliders on this layer are skipped by ray casts against the default layers.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest solid collider on one of `layerMask`'s layers along the ray, at most
    // `maxDistance` from `origin`; triggers are not hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // A ball of `radius` swept along the ray, stopped only by solid static colliders (walls,
    // floors, props): what a camera must not pass through. `hit.distance` is how far its centre
    // gets; false when the whole way is clear.
    static bool SphereCastStatic(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                 RaycastHit& hit);
    static Vec3 gravity();
    // The two colliders pass through each other until asked again with false.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace ff
