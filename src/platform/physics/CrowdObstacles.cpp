/*
 * Answers which solid bodies overlap a box, passing over dynamic bodies and crowd members. Static
 * solids enter a tree when they are added and leave it before their Bullet object goes, while
 * kinematic solids are listed again on the first query after a change. A query joins both into one
 * result.
 */
#include "platform/physics/CrowdObstacles.h"

namespace ff {

using namespace bullet;

namespace {

// Reads Bullet's broadphase box, so the body must already be in the collision world.
btDbvtVolume BoundsOf(const PhysicsWorld::Body& body) {
    const btBroadphaseProxy& proxy = *body.object->getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
}

// Collects the bodies of the scenery tree's leaves a query reaches.
struct Collect : btDbvt::ICollide {
    explicit Collect(std::vector<PhysicsWorld::Body*>& out) : found(out) {}
    void Process(const btDbvtNode* leaf) override {
        found.push_back(static_cast<PhysicsWorld::Body*>(leaf->data));
    }
    std::vector<PhysicsWorld::Body*>& found;
};

}  // namespace

CrowdObstacles::~CrowdObstacles() {
    _scenery.clear();
}

bool CrowdObstacles::IsScenery(const Body& body) {
    return body.object && !body.trigger && body.motion == Motion::Static;
}

bool CrowdObstacles::IsMover(const Body& body) {
    return body.object && !body.trigger && body.motion == Motion::Kinematic && !body.inCrowd();
}

void CrowdObstacles::Added(Body& body) {
    _moversKnown = false;
    if (IsScenery(body))
        body.sceneryLeaf = _scenery.insert(BoundsOf(body), &body);
}

void CrowdObstacles::Leaving(Body& body) {
    _moversKnown = false;
    if (body.sceneryLeaf)
        _scenery.remove(body.sceneryLeaf);
    body.sceneryLeaf = nullptr;
}

// Call this after the broadphase box is refreshed, since BoundsOf copies it. Movers have no leaf
// and need nothing here, as Near reads their boxes at query time.
void CrowdObstacles::Moved(Body& body) {
    if (!body.sceneryLeaf)
        return;
    btDbvtVolume bounds = BoundsOf(body);
    _scenery.update(body.sceneryLeaf, bounds);
}

const std::vector<CrowdObstacles::Body*>& CrowdObstacles::Near(
    const btVector3& min, const btVector3& max, const std::vector<std::unique_ptr<Body>>& bodies) {
    if (!_moversKnown) {
        _movers.clear();
        for (const auto& body : bodies)
            if (IsMover(*body))
                _movers.push_back(body.get());
        _moversKnown = true;
    }
    // The result is this member, so the next call overwrites what the previous one returned.
    _found.clear();
    Collect collect(_found);
    _scenery.collideTVNoStackAlloc(_scenery.m_root, btDbvtVolume::FromMM(min, max), _stack, collect);
    for (Body* mover : _movers) {
        const btBroadphaseProxy& proxy = *mover->object->getBroadphaseHandle();
        if (TestAabbAgainstAabb2(min, max, proxy.m_aabbMin, proxy.m_aabbMax))
            _found.push_back(mover);
    }
    return _found;
}

}  // namespace ff
