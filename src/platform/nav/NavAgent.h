#pragma once
// Moves its object over the navigation mesh toward a destination, steering around other agents
// (Detour's crowd) and staying on the mesh. An agent placed off the mesh starts at the nearest
// point of it (within 5 units); one with no mesh near is not on the mesh and finds no paths.
// With a collider and a CharacterBody on its object, it moves through the body, so it cannot
// walk into walls or into fighters that are not agents.
#include "platform/math/Math.h"
#include "platform/nav/NavPath.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/Component.h"

namespace ff {

class CharacterBody;

class NavAgent : public Component {
    FF_TYPE(NavAgent, Component)
public:
    static void Describe(TypeBuilder<NavAgent>& t);
    void OnActivate() override;
    void OnDeactivate() override;

    // Sends the agent to the mesh point nearest `target`; false (and no change) when the agent
    // is off the mesh or no mesh point is near the target.
    bool SetDestination(const Vec3& target);
    // Stops: no destination, no path.
    void ResetPath();
    // Whether a path leads from the agent toward `target`; a partial path, ending at the
    // reachable point nearest the target, counts as found. The agent does not move.
    bool CalculatePath(const Vec3& target);
    bool CalculatePath(const Vec3& target, NavPath& path);
    // Puts the agent at the mesh point nearest `position` at once, dropping its path.
    bool Warp(const Vec3& position);
    // The mesh point nearest `point` within `maxDistance`.
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& nearest) const;

    bool isOnNavMesh() const { return _slot >= 0; }
    // A destination is set (and not reset); stays true after arriving.
    bool hasPath() const { return _hasPath; }
    bool isStopped() const { return _arrived; }
    Vec3 destination() const { return _destination; }
    // Along the path to the destination (world units): exact within the next four corners, the
    // straight distance beyond them; straight-line while the path is being planned; 0 without
    // a destination.
    float remainingDistance() const;
    // Units per second.
    Vec3 velocity() const;
    // Where the agent is on the mesh, which is also the object's position while updatePosition.
    Vec3 nextPosition() const;

    // Top speed (units per second) and how quickly it is reached (units per second squared).
    float speed = 3.5f;
    float acceleration = 8;
    // Turning rate while updateRotation, degrees per second.
    float angularSpeed = 120;
    // The agent stops this far from its destination.
    float stoppingDistance = 0;
    float radius = 0.4f;
    float height = 1.8f;
    // The object follows the agent's position / turns toward its movement.
    bool updatePosition = true;
    bool updateRotation = true;

private:
    friend class NavSystem;
    int _slot = -1;
    // The agent's place among the crowd kept apart this frame, or -1.
    int _member = -1;
    bool _hasPath = false;
    bool _arrived = false;
    Vec3 _destination{0};
    // Placement on the mesh failed with the object at `_failedAt`.
    bool _placeFailed = false;
    Vec3 _failedAt{0};
    // The position written to the object last frame, to notice other code moving it.
    Vec3 _written{0};
    bool _wrote = false;
    // The character body it moves through this frame, if any.
    CharacterBody* _body = nullptr;
    // Its object's character body.
    CachedComponent<CharacterBody> _ownBody;
    // Its last move through the crowd left it where it stood (held back by the others).
    bool _held = false;
    // Left out of the crowd's update this frame (NavSystem::SitOut): standing where it is, or
    // going on at its velocity.
    enum class SitOut : unsigned char { No, Stand, Coast };
    SitOut _sitOut = SitOut::No;
};

}  // namespace ff
