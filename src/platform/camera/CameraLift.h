#pragma once
// Where a follow camera goes when a wall behind what it watches leaves no room for its usual
// place: up, at the same distance, over the watched point, until the way from there is clear.
// Against a wall it then looks down from above rather than from the back of the head; a low crate
// behind, which the way from the usual place passes over, lifts nothing.
#include "platform/math/Math.h"

namespace ff {

struct CameraLift {
    // `wanted` brought in to `kept` metres back over the ground from `watched`, as far away as
    // before: the height makes up the rest.
    static Vec3 Place(const Vec3& watched, const Vec3& wanted, float kept);
    // The most of the way back over the ground (from `watched` toward `wanted`) the camera can
    // keep with the way from there clear of scenery for a ball of `radius` (a short stretch by
    // the camera may stay blocked: the pull-in takes that in), and no further back than the
    // scenery leaves free at `wanted`'s height; never under `least`. `freeToWanted` is
    // CameraPullIn::FreeDistance(watched, wanted, radius), which the caller has swept already.
    static float Reach(const Vec3& watched, const Vec3& wanted, float radius, float least,
                       float freeToWanted);
    // Whether the way from `watched` to `wanted` is clear enough for the camera to stand there.
    static bool Roomy(const Vec3& watched, const Vec3& wanted, float radius);
    // The share of the way that must be clear.
    static constexpr float kRoomy = 0.9f;
    // Halvings of the search for the reach: to within 1/32 of the way back.
    static constexpr int kSearchSteps = 5;
};

}  // namespace ff
