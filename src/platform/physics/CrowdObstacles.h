#pragma once
// What the sweep of a crowd member can run into: the solid bodies that are neither dynamic nor in
// the crowd. The scenery is kept in a bounding-volume tree of its own and the moving solids
// outside the crowd (the player) in a short list, so such a sweep no longer walks Bullet's
// broadphase, which in a fight is mostly the crowd it passes through. Only the physics world's
// sources include this.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"

namespace ff {

class CrowdObstacles {
public:
    using Body = PhysicsWorld::Body;

    CrowdObstacles() = default;
    ~CrowdObstacles();
    CrowdObstacles(const CrowdObstacles&) = delete;
    CrowdObstacles& operator=(const CrowdObstacles&) = delete;

    // A body joined the simulation, is about to leave it, or was moved.
    void Added(Body& body);
    void Leaving(Body& body);
    void Moved(Body& body);
    // Bodies came or went, or the crowd's members changed: the moving solids outside the crowd
    // are gathered again when next needed.
    void Forget() { _moversKnown = false; }

    // The obstacles whose bounds overlap [min, max], from the world's `bodies`.
    const std::vector<Body*>& Near(const btVector3& min, const btVector3& max,
                                   const std::vector<std::unique_ptr<Body>>& bodies);

private:
    static bool IsScenery(const Body& body);
    static bool IsMover(const Body& body);
    btDbvt _scenery;
    btAlignedObjectArray<const btDbvtNode*> _stack;
    std::vector<Body*> _movers;
    bool _moversKnown = false;
    std::vector<Body*> _found;
};

}  // namespace ff
