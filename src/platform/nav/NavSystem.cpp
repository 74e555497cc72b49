#include "platform/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CharacterBody.h"
#include "platform/scene/SceneObject.h"

namespace ff {

namespace {

constexpr float kMaxAgentRadius = 2;
// An agent this close to its destination (world units) has arrived, whatever its stopping distance.
constexpr float kArrivalTolerance = 0.05f;
// Moves of the object by other code smaller than this (world units) are not noticed.
constexpr float kMovedTolerance = 1e-3f;

Vec3 V(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

dtCrowdAgentParams ParamsOf(const NavAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

void NavSystem::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() {
    for (NavAgent* agent : _agents) agent->_slot = -1;
}

NavSystem* NavSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<NavSystem>() : nullptr;
}

void NavSystem::SetSurface(NavMeshSurface& surface) {
    _surface.Reset(&surface);
    _buildDue = true;
}

void NavSystem::ClearSurface(NavMeshSurface& surface) {
    if (_surface.Get() != &surface)
        return;
    _surface.Reset();
    Rebuild();
}

void NavSystem::Rebuild() {
    _buildDue = true;
    BuildIfDue();
}

NavMesh* NavSystem::mesh() {
    BuildIfDue();
    return _mesh.get();
}

void NavSystem::BuildIfDue() {
    if (!_buildDue)
        return;
    _buildDue = false;
    for (NavAgent* agent : _agents) Unplace(*agent);
    _crowd.reset();
    _mesh.reset();
    _buildError.clear();
    NavMeshSurface* surface = _surface.Get();
    if (!surface)
        return;
    _mesh = NavMesh::Build(surface->CollectGeometry(), surface->settings(), _buildError);
    if (!_mesh) {
        Log::Write("navigation mesh of " + surface->object().Path() + ": " + _buildError);
        return;
    }
    _crowd.reset(dtAllocCrowd());
    if (!_crowd->init(kMaxAgents, kMaxAgentRadius, &_mesh->detourMesh())) {
        _buildError = "the crowd could not start";
        _crowd.reset();
        _mesh.reset();
    }
}

void NavSystem::Add(NavAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.push_back(&agent);
}

void NavSystem::Remove(NavAgent& agent) {
    Unplace(agent);
    std::erase(_agents, &agent);
}

void NavSystem::Unplace(NavAgent& agent) {
    if (agent._slot >= 0 && _crowd)
        _crowd->removeAgent(agent._slot);
    agent._slot = -1;
}

bool NavSystem::Place(NavAgent& agent) {
    BuildIfDue();
    if (agent._slot >= 0)
        return true;
    return PlaceAt(agent, agent.transform().position());
}

bool NavSystem::PlaceAt(NavAgent& agent, const Vec3& position) {
    BuildIfDue();
    Vec3 start;
    if (!_crowd || !_mesh->Nearest(position, kPlacementExtents, start)) {
        Unplace(agent);
        return false;
    }
    Unplace(agent);
    const dtCrowdAgentParams params = ParamsOf(agent);
    agent._slot = _crowd->addAgent(&start.x, &params);
    if (agent._slot < 0) {
        Log::Write("navigation: no room for the agent of " + agent.object().Path());
        return false;
    }
    if (agent.updatePosition)
        agent.transform().SetPosition(start);
    agent._written = agent.transform().position();
    agent._wrote = true;
    if (agent._hasPath && !agent._arrived)
        RequestMove(agent, agent._destination);
    return true;
}

bool NavSystem::RequestMove(NavAgent& agent, const Vec3& target) {
    if (!Place(agent))
        return false;
    Vec3 end;
    unsigned int polygon = 0;
    if (!_mesh->Nearest(target, NavMesh::kQueryExtents, end, &polygon))
        return false;
    if (!_crowd->requestMoveTarget(agent._slot, polygon, &end.x))
        return false;
    agent._destination = end;
    agent._hasPath = true;
    agent._arrived = false;
    return true;
}

void NavSystem::StopMove(NavAgent& agent) {
    if (agent._slot >= 0 && _crowd)
        _crowd->resetMoveTarget(agent._slot);
}

Vec3 NavSystem::AgentPosition(const NavAgent& agent) const {
    if (agent._slot < 0 || !_crowd)
        return agent.transform().position();
    return V(_crowd->getAgent(agent._slot)->npos);
}

Vec3 NavSystem::AgentVelocity(const NavAgent& agent) const {
    if (agent._slot < 0 || !_crowd)
        return Vec3(0);
    return V(_crowd->getAgent(agent._slot)->vel);
}

float NavSystem::RemainingDistance(const NavAgent& agent) const {
    if (!agent._hasPath)
        return 0;
    if (agent._slot < 0 || !_crowd)
        return glm::distance(agent.transform().position(), agent._destination);
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    const Vec3 position = V(a.npos);
    if (agent._arrived || a.targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::distance(position, agent._destination);
    float distance = 0;
    Vec3 previous = position;
    for (int i = 0; i < a.ncorners; ++i) {
        const Vec3 corner = V(&a.cornerVerts[i * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
        distance += glm::distance(previous, V(a.targetPos));
    return distance;
}

void NavSystem::ApplyParameters(NavAgent& agent) {
    dtCrowdAgentParams wanted = ParamsOf(agent);
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    // Brake ahead of the stopping point: the fastest speed from which the agent's acceleration
    // still stops it there.
    if (agent._hasPath && !agent._arrived && a.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float ahead = std::max(RemainingDistance(agent) - agent.stoppingDistance, 0.0f);
        wanted.maxSpeed = std::min(wanted.maxSpeed, std::sqrt(2 * wanted.maxAcceleration * ahead));
    }
    const dtCrowdAgentParams& now = a.params;
    if (wanted.radius != now.radius || wanted.height != now.height || wanted.maxSpeed != now.maxSpeed ||
        wanted.maxAcceleration != now.maxAcceleration)
        _crowd->updateAgentParameters(agent._slot, &wanted);
}

void NavSystem::AfterUpdate(float deltaTime) {
    BuildIfDue();
    if (!_crowd || deltaTime <= 0)
        return;
    for (NavAgent* agent : _agents) {
        if (!agent->isActiveAndEnabled())
            continue;
        if (agent->_slot < 0) {
            Place(*agent);
            continue;
        }
        const Vec3 now = agent->transform().position();
        if (agent->updatePosition && agent->_wrote && glm::distance(now, agent->_written) > kMovedTolerance)
            PlaceAt(*agent, now);
        else
            ApplyParameters(*agent);
    }
    _crowd->update(deltaTime, nullptr);
    for (NavAgent* agent : _agents)
        if (agent->_slot >= 0 && agent->isActiveAndEnabled())
            Follow(*agent, deltaTime);
}

// A fighter with a character body moves through it, so it cannot walk into fighters that are
// not agents (the player); where it was held back, the agent is held back with it.
void NavSystem::MoveObject(NavAgent& agent, const Vec3& target) {
    Transform& t = agent.transform();
    CharacterBody* body = agent.GetComponent<CharacterBody>();
    if (body && body->isActiveAndEnabled()) {
        body->Move(target - t.position());
        const Vec3 reached = t.position();
        if (glm::distance(reached, target) > kMovedTolerance) {
            dtCrowdAgent& held = *_crowd->getEditableAgent(agent._slot);
            held.corridor.movePosition(&reached.x, &_mesh->query(), &_mesh->filter());
            dtVcopy(held.npos, held.corridor.getPos());
        }
    } else {
        t.SetPosition(target);
    }
    agent._written = t.position();
    agent._wrote = true;
}

void NavSystem::Follow(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    Transform& t = agent.transform();
    if (agent.updatePosition)
        MoveObject(agent, V(a.npos));
    const Vec3 flat(a.vel[0], 0, a.vel[2]);
    if (agent.updateRotation && glm::length(flat) > 0.05f)
        t.SetRotation(
            math::RotateTowards(t.rotation(), math::LookRotation(flat), agent.angularSpeed * deltaTime));
    if (agent._hasPath && !agent._arrived && a.targetState == DT_CROWDAGENT_TARGET_VALID &&
        RemainingDistance(agent) <= std::max(agent.stoppingDistance, kArrivalTolerance)) {
        _crowd->resetMoveTarget(agent._slot);
        agent._arrived = true;
    }
}

}  // namespace ff
