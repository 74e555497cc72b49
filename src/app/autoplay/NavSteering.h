#pragma once
// Walking somewhere over the navigation mesh: plans a path to the target, follows its corners,
// and plans again when the target moves or the plan grows old. Without a mesh, or where the mesh
// finds no path, it heads straight for the target.
#include "platform/nav/NavPath.h"

namespace ff {

class NavMesh;

class NavSteering {
public:
    // A target that moved this far (world units) is planned for again.
    static constexpr float kReplanDistance = 0.5f;
    // A plan older than this (game seconds) is made again, so a walker pushed aside finds its way.
    static constexpr double kReplanSeconds = 0.5;
    // A corner this close (world units, on the ground) counts as passed.
    static constexpr float kCornerReached = 0.3f;

    // The unit direction on the ground to walk in now; zero when `from` is on the target.
    Vec3 Steer(const NavMesh* mesh, const Vec3& from, const Vec3& target, double time);
    void Reset();
    const NavPath& path() const { return _path; }

private:
    bool NeedsPlan(const NavMesh* mesh, const Vec3& target, double time) const;

    NavPath _path;
    const NavMesh* _plannedOn = nullptr;
    Vec3 _plannedTarget{0};
    double _plannedAt = 0;
    bool _planned = false;
    size_t _next = 0;
};

}  // namespace ff
