/*
 * Turns a planned path into one walking direction per call. Steer asks NeedsPlan whether the
 * stored path still serves, plans anew if not, then moves _next past the corners already reached
 * and heads for the one it stops at. The path, the mesh and target it was made for, and its time
 * carry over between calls, so each walker needs its own object.
 */
#include "app/autoplay/NavSteering.h"

#include "platform/nav/NavMesh.h"

namespace ff {
namespace {

Vec3 FlatDirection(const Vec3& from, const Vec3& to) {
    const Vec3 d = math::Flat(to - from);
    const float length = glm::length(d);
    return length < 1e-4f ? Vec3(0) : d / length;
}

}  // namespace

void NavSteering::Reset() {
    _planned = false;
    _path.corners.clear();
    _path.status = NavPathStatus::Invalid;
    _next = 0;
}

// The target's drift is measured from where it stood when the path was made, not from the last
// call, so slow steps add up: five steps of 0.11 in one direction make 0.55, which is over 0.5 and
// forces a new plan.
bool NavSteering::NeedsPlan(const NavMesh* mesh, const Vec3& target, double time) const {
    return !_planned || mesh != _plannedOn ||
           glm::length(math::Flat(target - _plannedTarget)) > kReplanDistance ||
           time - _plannedAt > kReplanSeconds;
}

Vec3 NavSteering::Steer(const NavMesh* mesh, const Vec3& from, const Vec3& target, double time) {
    if (NeedsPlan(mesh, target, time)) {
        _path.corners.clear();
        _path.status = mesh ? mesh->CalculatePath(from, target, &_path) : NavPathStatus::Invalid;
        _plannedOn = mesh;
        _plannedTarget = target;
        _plannedAt = time;
        _planned = true;
        _next = 0;
    }
    if (_path.status == NavPathStatus::Invalid || _path.corners.empty())
        return FlatDirection(from, target);
    // The bound stops at the last corner, so _next stays a valid index however close the walker
    // comes to it.
    while (_next + 1 < _path.corners.size() &&
           glm::length(math::Flat(_path.corners[_next] - from)) < kCornerReached)
        ++_next;
    // The last corner is the mesh's nearest point to the target; the target itself is the goal.
    const bool last = _next + 1 >= _path.corners.size();
    // Only a complete path ends with the target itself; any other is followed to its own last
    // corner, where the mesh stops leading.
    return FlatDirection(from,
                         last && _path.status == NavPathStatus::Complete ? target : _path.corners[_next]);
}

}  // namespace ff
