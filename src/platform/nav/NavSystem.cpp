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
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace ff {

namespace {

constexpr float kMaxAgentRadius = 2;
// What Detour's crowd is told its agents' radius is at most. It sizes only the crowd's neighbour
// grid (cells three of these wide) and how far a lost agent is looked for on the mesh, so it is
// a fighter's size: with cells sized for the largest radius allowed, each neighbour query in a
// dense crowd walked every agent within 6 units.
constexpr float kCrowdGridRadius = 0.5f;
// An agent this close to its destination (world units) has arrived, whatever its stopping distance.
constexpr float kArrivalTolerance = 0.05f;
// Moves of the object by other code smaller than this (world units) are not noticed.
constexpr float kMovedTolerance = 1e-3f;
// How far round an agent (in its radii) other agents are steered round.
constexpr float kQueryRadii = 4;
// The crowd's first size; it doubles whenever more agents need a place.
constexpr int kFirstCapacity = 32;
// Added to the fastest agent's step when sizing the separation's cells, for the crowd's own pushes.
constexpr float kStepMargin = 0.1f;
// A hemmed-in agent that moves takes part in one of this many of the crowd's updates.
constexpr unsigned int kHemmedInRefresh = 3;
// A crowd member whose move took it less far than this (world units) was held where it stood.
constexpr float kHeldDistance = 0.005f;
// A held agent takes part in one of this many of the crowd's updates.
constexpr unsigned int kHeldRefresh = 3;

Vec3 V(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

// The crowd's two ways of sampling velocities to steer round others: in the open, and hemmed in.
enum AvoidanceType : unsigned char { kOpenAvoidance = 0, kHemmedInAvoidance = 1 };
// An agent with this many neighbours within its query range is hemmed in. A level's fight (up to
// eight enemies) plays the same with it; from two on, the autoplay player lost level 10 with
// some seeds.
constexpr int kHemmedInNeighbours = 4;

dtCrowdAgentParams ParamsOf(const NavAgent& a, bool hemmedIn) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Neighbours beyond a few radii are not yet in the way; a wider range only fills the
    // crowd's neighbour list with far agents instead of near ones.
    p.collisionQueryRange = p.radius * kQueryRadii;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // An agent standing still has nothing to avoid: others steer round it.
    if (a.hasPath() && !a.isStopped())
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Hemmed in, few of an agent's samples are free and it moves little whichever it picks.
    p.obstacleAvoidanceType = hemmedIn ? kHemmedInAvoidance : kOpenAvoidance;
    p.separationWeight = 2;
    p.queryFilterType = 0;
    return p;
}

// Fewer velocity samples than Detour's default (7 directions, 2 rings, 5 refinements: 75
// samples; these 22): the difference does not show in a fight, and sampling was most of the
// crowd's update. An agent hemmed in samples 12 (one ring).
dtObstacleAvoidanceParams AvoidanceParams(AvoidanceType type) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = type == kHemmedInAvoidance ? 1 : 2;
    p.adaptiveDepth = 2;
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
    for (NavAgent* agent : _agents) {
        Unplace(*agent);
        agent->_placeFailed = false;
    }
    _crowd.reset();
    _mesh.reset();
    _buildError.clear();
    NavMeshSurface* surface = _surface.Get();
    if (!surface)
        return;
    Result<std::unique_ptr<NavMesh>> built = NavMesh::Build(surface->CollectGeometry(), surface->settings());
    if (!built) {
        _buildError = built.error();
        Log::Write("navigation mesh of " + surface->object().Path() + ": " + _buildError);
        return;
    }
    _mesh = std::move(built).value();
    _capacity = kFirstCapacity;
    while (_capacity < static_cast<int>(_agents.size())) _capacity *= 2;
    _crowd = StartCrowd(_capacity);
    if (!_crowd) {
        _buildError = "the crowd could not start";
        _mesh.reset();
    }
}

NavSystem::CrowdPtr NavSystem::StartCrowd(int capacity) const {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, kCrowdGridRadius, &_mesh->detourMesh()))
        return nullptr;
    for (const AvoidanceType type : {kOpenAvoidance, kHemmedInAvoidance}) {
        const dtObstacleAvoidanceParams avoidance = AvoidanceParams(type);
        crowd->setObstacleAvoidanceParams(type, &avoidance);
    }
    return crowd;
}

// Detour's crowd has a fixed number of places: a full one is replaced by one twice the size,
// each agent carried over where it stands, with its velocity and its destination.
bool NavSystem::GrowCrowd() {
    CrowdPtr grown = StartCrowd(_capacity * 2);
    if (!grown)
        return false;
    for (NavAgent* agent : _agents) {
        if (agent->_slot < 0)
            continue;
        const dtCrowdAgent& old = *_crowd->getAgent(agent->_slot);
        agent->_slot = grown->addAgent(old.npos, &old.params);
        if (agent->_slot < 0)
            continue;
        dtCrowdAgent& moved = *grown->getEditableAgent(agent->_slot);
        dtVcopy(moved.vel, old.vel);
        dtVcopy(moved.dvel, old.dvel);
        dtVcopy(moved.nvel, old.nvel);
        if (old.targetState != DT_CROWDAGENT_TARGET_NONE && old.targetRef)
            grown->requestMoveTarget(agent->_slot, old.targetRef, old.targetPos);
    }
    _crowd = std::move(grown);
    _capacity *= 2;
    return true;
}

void NavSystem::Add(NavAgent& agent) {
    agent._placeFailed = false;
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.push_back(&agent);
}

void NavSystem::Remove(NavAgent& agent) {
    Unplace(agent);
    agent._member = -1;
    if (CharacterBody* body = agent.GetComponent<CharacterBody>())
        body->inCrowd = false;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->CrowdChanged();
    std::erase(_agents, &agent);
}

void NavSystem::Unplace(NavAgent& agent) {
    if (agent._slot >= 0 && _crowd)
        _crowd->removeAgent(agent._slot);
    agent._slot = -1;
    agent._held = false;
}

bool NavSystem::Place(NavAgent& agent) {
    BuildIfDue();
    if (agent._slot >= 0)
        return true;
    // Where it failed before, it fails again until the object moves or the mesh is rebuilt.
    const Vec3 position = agent.transform().position();
    if (agent._placeFailed && glm::distance(position, agent._failedAt) <= kMovedTolerance)
        return false;
    return PlaceAt(agent, position);
}

bool NavSystem::PlaceAt(NavAgent& agent, const Vec3& position) {
    BuildIfDue();
    Unplace(agent);
    agent._placeFailed = true;
    agent._failedAt = agent.transform().position();
    Vec3 start;
    if (!_crowd || !_mesh->Nearest(position, kPlacementExtents, start))
        return false;
    const dtCrowdAgentParams params = ParamsOf(agent, false);
    agent._slot = _crowd->addAgent(&start.x, &params);
    if (agent._slot < 0 && GrowCrowd())
        agent._slot = _crowd->addAgent(&start.x, &params);
    if (agent._slot < 0) {
        Log::Write("navigation: no room for the agent of " + agent.object().Path());
        return false;
    }
    agent._placeFailed = false;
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
    if (!WalkingTo(agent, polygon, end) && !_crowd->requestMoveTarget(agent._slot, polygon, &end.x))
        return false;
    agent._destination = end;
    agent._hasPath = true;
    agent._arrived = false;
    return true;
}

// Asked again for where it is already going (a chasing enemy asks every frame), the crowd would
// plan the path anew and throw away the walls it gathered round the agent, to gather them again.
bool NavSystem::WalkingTo(const NavAgent& agent, unsigned int polygon, const Vec3& end) const {
    if (!agent._hasPath || agent._arrived)
        return false;
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    const bool going = a.targetState != DT_CROWDAGENT_TARGET_NONE &&
                       a.targetState != DT_CROWDAGENT_TARGET_FAILED &&
                       a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    return going && a.targetRef == polygon && V(a.targetPos) == end;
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
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    dtCrowdAgentParams wanted = ParamsOf(agent, a.nneis >= kHemmedInNeighbours);
    // Brake ahead of the stopping point: the fastest speed from which the agent's acceleration
    // still stops it there.
    if (agent._hasPath && !agent._arrived && a.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float ahead = std::max(RemainingDistance(agent) - agent.stoppingDistance, 0.0f);
        wanted.maxSpeed = std::min(wanted.maxSpeed, std::sqrt(2 * wanted.maxAcceleration * ahead));
    }
    const dtCrowdAgentParams& now = a.params;
    if (wanted.radius != now.radius || wanted.height != now.height || wanted.maxSpeed != now.maxSpeed ||
        wanted.maxAcceleration != now.maxAcceleration || wanted.updateFlags != now.updateFlags ||
        wanted.obstacleAvoidanceType != now.obstacleAvoidanceType)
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
    SitOut();
    _crowd->update(deltaTime, nullptr);
    Return(deltaTime);
    GatherCrowd(deltaTime);
    // Every move before any turn: a move syncs the physics world's poses only when something
    // else changed since the last one, so turns between moves would cost a walk over all bodies each.
    for (NavAgent* agent : _agents)
        if (agent->_slot >= 0 && agent->isActiveAndEnabled() && agent->updatePosition &&
            agent->_sitOut != NavAgent::SitOut::Stand)
            MoveObject(*agent, V(_crowd->getAgent(agent->_slot)->npos));
    for (NavAgent* agent : _agents)
        if (agent->_slot >= 0 && agent->isActiveAndEnabled())
            TurnAndArrive(*agent, deltaTime);
}

// A crowd member hemmed in, still walking to the same destination, would look for its
// neighbours and its path's corners and sample velocities every frame, when it can go but one
// way and goes it slowly: most of a dense crowd's update. Held where it stands by the others, it
// takes part in one update of every kHeldRefresh and stands still in the others; moving, in one
// of every kHemmedInRefresh, keeping the velocity it chose in the others. The agents' turns are
// spread over the frames. Detour leaves an agent that is not walking out of its steering and its
// moves, but still counts it among its neighbours' obstacles, so the others keep steering round it.
NavAgent::SitOut NavSystem::SitOutOf(const NavAgent& agent) const {
    if (agent._slot < 0 || agent._member < 0 || !agent.updatePosition || !agent.isActiveAndEnabled() ||
        !agent._hasPath || agent._arrived)
        return NavAgent::SitOut::No;
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_VALID ||
        a.nneis < kHemmedInNeighbours)
        return NavAgent::SitOut::No;
    const unsigned int turn = _updates + static_cast<unsigned int>(agent._slot);
    if (agent._held)
        return turn % kHeldRefresh != 0 ? NavAgent::SitOut::Stand : NavAgent::SitOut::No;
    return turn % kHemmedInRefresh != 0 ? NavAgent::SitOut::Coast : NavAgent::SitOut::No;
}

void NavSystem::SitOut() {
    ++_updates;
    for (NavAgent* agent : _agents) {
        agent->_sitOut = SitOutOf(*agent);
        if (agent->_sitOut != NavAgent::SitOut::No)
            _crowd->getEditableAgent(agent->_slot)->state = DT_CROWDAGENT_STATE_INVALID;
    }
}

// Back among the walking; one that kept its velocity moves by it along the mesh, as the crowd
// would have moved it.
void NavSystem::Return(float deltaTime) {
    for (NavAgent* agent : _agents) {
        if (agent->_sitOut == NavAgent::SitOut::No)
            continue;
        dtCrowdAgent& a = *_crowd->getEditableAgent(agent->_slot);
        a.state = DT_CROWDAGENT_STATE_WALKING;
        if (agent->_sitOut != NavAgent::SitOut::Coast)
            continue;
        const Vec3 next = V(a.npos) + V(a.vel) * deltaTime;
        a.corridor.movePosition(&next.x, &_mesh->query(), &_mesh->filter());
        dtVcopy(a.npos, a.corridor.getPos());
    }
}

CharacterBody* NavSystem::MovingBody(NavAgent& agent) {
    CharacterBody* body = agent._ownBody.Get(agent.object());
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void NavSystem::GatherCrowd(float deltaTime) {
    _members.clear();
    float fastest = 0;
    for (NavAgent* agent : _agents) {
        agent->_member = -1;
        CharacterBody* body = MovingBody(*agent);
        agent->_body = body;
        if (!body)
            continue;
        const Collider* collider = body->collider();
        body->inCrowd = agent->_slot >= 0 && agent->isActiveAndEnabled() && collider &&
                        collider->isActiveAndEnabled() && !collider->isTrigger;
        if (!body->inCrowd)
            continue;
        const Transform& t = agent->transform();
        const Vec3 half = collider->LocalHalfExtents() * glm::abs(t.lossyScale());
        agent->_member = static_cast<int>(_members.size());
        _members.push_back({t.position(), std::max(half.x, half.z), half.y});
        fastest = std::max(fastest, agent->speed);
    }
    _separation.Begin(_members, fastest * deltaTime + kStepMargin);
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->CrowdChanged();
}

// A fighter with a character body moves through it, so it cannot walk into walls or fighters
// that are not agents (the player), and is kept out of the other agents; where it was held back,
// the agent is held back with it.
void NavSystem::MoveObject(NavAgent& agent, const Vec3& target) {
    Transform& t = agent.transform();
    // Found by GatherCrowd this frame; nothing since has added or removed a component.
    CharacterBody* body = agent._body;
    agent._held = false;
    if (body) {
        const Vec3 start = t.position();
        const bool member = agent._member >= 0;
        const size_t index = static_cast<size_t>(agent._member);
        const Vec3 clipped = member ? _separation.Clip(index, target) : target;
        body->Move(clipped - t.position());
        // Sliding along the player or a wall can carry it into a neighbour: out again, as far as
        // the player and the walls let it.
        if (member && glm::distance(t.position(), clipped) > kMovedTolerance) {
            const Vec3 slid = t.position();
            const Vec3 out = _separation.Clip(index, slid);
            if (out != slid)
                body->Move(out - slid);
        }
        const Vec3 reached = t.position();
        if (member) {
            _separation.MoveTo(index, reached);
            agent._held = glm::distance(reached, start) < kHeldDistance;
        }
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

void NavSystem::TurnAndArrive(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent& a = *_crowd->getAgent(agent._slot);
    Transform& t = agent.transform();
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
