#pragma once
// Runs navigation: holds the mesh of the active navigation surface (built when first needed)
// and moves the agents with Detour's crowd after each frame's update, writing their positions
// and rotations back to their objects. Agents moving through character bodies are kept apart
// from each other here (Detour's separation only steers; this stops them walking into each other)
// and their bodies' sweeps stop only at everything else.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/math/Math.h"
#include "platform/nav/CrowdSeparation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Ref.h"

class dtCrowd;

namespace ff {

class CharacterBody;
class NavAgent;
class NavMeshSurface;

class NavSystem : public EngineSystem {
public:
    // How far from its object an agent is placed on the mesh at most.
    static constexpr Vec3 kPlacementExtents{5, 5, 5};

    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    static NavSystem* Current();
    void AfterUpdate(float deltaTime) override;

    // The mesh (built now if it is due); null without a surface or walkable geometry.
    NavMesh* mesh();
    // Why the last build made no mesh; empty after a good build.
    const std::string& buildError() const { return _buildError; }

    void SetSurface(NavMeshSurface& surface);
    void ClearSurface(NavMeshSurface& surface);
    void Rebuild();
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);

    // For NavAgent: the agent's crowd entry, made now if it is due.
    bool Place(NavAgent& agent);
    bool PlaceAt(NavAgent& agent, const Vec3& position);
    bool RequestMove(NavAgent& agent, const Vec3& target);
    void StopMove(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    Vec3 AgentVelocity(const NavAgent& agent) const;
    Vec3 AgentPosition(const NavAgent& agent) const;

private:
    void BuildIfDue();
    void Unplace(NavAgent& agent);
    // Whether the agent's crowd entry is already headed for `end` on `polygon`.
    bool WalkingTo(const NavAgent& agent, unsigned int polygon, const Vec3& end) const;
    void ApplyParameters(NavAgent& agent);
    void TurnAndArrive(NavAgent& agent, float deltaTime);
    // Agents held fast in the crowd sit out most frames of the crowd's update (see the .cpp).
    NavAgent::SitOut SitOutOf(const NavAgent& agent) const;
    void SitOut();
    void Return(float deltaTime);
    void MoveObject(NavAgent& agent, const Vec3& target);
    // The agents walking through character bodies this frame, as the separation's members.
    void GatherCrowd(float deltaTime);
    static CharacterBody* MovingBody(NavAgent& agent);

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;
    CrowdPtr StartCrowd(int capacity) const;
    bool GrowCrowd();
    Ref<NavMeshSurface> _surface;
    bool _buildDue = false;
    std::string _buildError;
    std::unique_ptr<NavMesh> _mesh;
    CrowdPtr _crowd;
    // Places in the crowd, used or not.
    int _capacity = 0;
    std::vector<NavAgent*> _agents;
    // Counts the crowd's updates, to spread the held agents' refreshes over frames.
    unsigned int _updates = 0;
    std::vector<CrowdSeparation::Member> _members;
    CrowdSeparation _separation;
};

}  // namespace ff
