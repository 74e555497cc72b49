#pragma once
// Moves a fighter without physics pushing it around: each move sweeps the object's collider
// and slides along walls and other fighters instead of passing through them. Dynamic bodies and
// triggers do not block it, nor do the other members of its crowd.
#include "platform/math/Math.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/Component.h"

namespace ff {

class Collider;

class CharacterBody : public Component {
    FF_TYPE(CharacterBody, Component)
public:
    static void Describe(TypeBuilder<CharacterBody>& t);
    // Tell the physics world its colliders on this object move differently now.
    void OnActivate() override;
    void OnDeactivate() override;

    // Moves by `delta` (world units) as far as obstacles allow, sliding along what it meets;
    // returns the displacement made. Without a collider or a physics world it moves freely.
    Vec3 Move(const Vec3& delta);
    // Whether the last move was stopped or turned by an obstacle.
    bool collided() const { return _collided; }
    // The collider it moves: its object's first.
    Collider* collider();

    // Gap kept between the collider and what it slides along, in world units.
    float skinWidth = 0.02f;
    // Set by whatever keeps a crowd of characters apart itself (navigation): moves of one crowd
    // member pass through the others, and still stop at everything else. Whatever sets it tells
    // the physics world (PhysicsWorld::CrowdChanged).
    bool inCrowd = false;

private:
    bool _collided = false;
    CachedComponent<Collider> _collider;
};

}  // namespace ff
