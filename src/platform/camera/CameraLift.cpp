#include "platform/camera/CameraLift.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraPullIn.h"

namespace ff {

Vec3 CameraLift::Place(const Vec3& watched, const Vec3& wanted, float kept) {
    const Vec3 line = wanted - watched;
    const float reach = glm::length(math::Flat(line));
    if (reach < 1e-5f || kept >= reach)
        return wanted;
    const float rise = std::sqrt(std::max(glm::dot(line, line) - kept * kept, 0.0f));
    return watched + math::Flat(line) * (kept / reach) + math::Up * rise;
}

bool CameraLift::Roomy(const Vec3& watched, const Vec3& wanted, float radius) {
    return CameraPullIn::FreeDistance(watched, wanted, radius) >= kRoomy * glm::distance(watched, wanted);
}

float CameraLift::Reach(const Vec3& watched, const Vec3& wanted, float radius, float least,
                        float freeToWanted) {
    const float reach = glm::length(math::Flat(wanted - watched));
    // Clear enough already: the pull-in takes in the last stretch, as it always has.
    if (reach <= least || freeToWanted >= kRoomy * glm::distance(watched, wanted))
        return reach;
    // Never further back than the scenery allows at the camera's own height: a wall taller than
    // that may look taller still than its collider, so the camera stays on this side of its face.
    const Vec3 level{watched.x, wanted.y, watched.z};
    const float top = std::min(reach, CameraPullIn::FreeDistance(level, wanted, radius));
    if (top <= least)
        return least;
    if (Roomy(watched, Place(watched, wanted, top), radius))
        return top;
    // Higher is clearer against a wall: find the furthest back that is clear by halving.
    float clear = least;
    float blocked = top;
    for (int step = 0; step < kSearchSteps; ++step) {
        const float middle = 0.5f * (clear + blocked);
        if (Roomy(watched, Place(watched, wanted, middle), radius))
            clear = middle;
        else
            blocked = middle;
    }
    return clear;
}

}  // namespace ff
