/*
 * Sweeps a ball from the watched point toward the wanted place and stands the camera at the
 * distance left free, remembering that distance so that it can grow back gradually.
 */
#include "platform/camera/CameraPullIn.h"

#include <algorithm>

#include "platform/physics/Physics.h"

namespace ff {

float CameraPullIn::FreeDistance(const Vec3& watched, const Vec3& wanted, float radius) {
    const Vec3 line = wanted - watched;
    const float whole = glm::length(line);
    if (whole < 1e-5f)
        return 0;
    RaycastHit hit;
    return Physics::SphereCastStatic(watched, radius, line / whole, whole, hit)
               ? std::min(hit.distance, whole)
               : whole;
}

float CameraPullIn::Next(float held, float free, float easeOut, float deltaTime) {
    // A negative held distance is the mark left by Reset, so the free distance is then taken
    // without easing.
    if (held < 0 || free <= held)
        return free;
    // Held at 2 with 4 free, an ease-out of 3 over 0.1 s gives t = 0.3 and a new distance of 2.6.
    // The clamp keeps a long frame from overshooting.
    const float t = std::clamp(easeOut * deltaTime, 0.0f, 1.0f);
    return held + (free - held) * t;
}

Vec3 CameraPullIn::Place(const Vec3& watched, const Vec3& wanted, float radius, float easeOut,
                         float deltaTime) {
    return PlaceWithin(watched, wanted, FreeDistance(watched, wanted, radius), easeOut, deltaTime);
}

Vec3 CameraPullIn::PlaceWithin(const Vec3& watched, const Vec3& wanted, float free, float easeOut,
                               float deltaTime) {
    const Vec3 line = wanted - watched;
    const float whole = glm::length(line);
    if (whole < 1e-5f)
        return wanted;
    _wanted = whole;
    _held = Next(_held, free, easeOut, deltaTime);
    return watched + line / whole * _held;
}

}  // namespace ff
