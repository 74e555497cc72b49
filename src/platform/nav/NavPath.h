#pragma once
// A path over the navigation mesh: whether it reaches the target, and its corner points.
#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"

namespace ff {

// Complete: reaches the target. Partial: ends at the reachable point nearest the target.
// Invalid: there is no path (no mesh, or the start or the target is not near it).
enum class NavPathStatus { Complete, Partial, Invalid };
FF_ENUM_NAMES(NavPathStatus, "Complete", "Partial", "Invalid");

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // From the start to the end of the path, in world units.
    std::vector<Vec3> corners;
};

}  // namespace ff
