/*
 * Passes an agent's requests on to the current NavSystem and reads its motion back from it.
 * Activation adds the agent and deactivation removes it; in between, destinations, warps and path
 * queries need both a current system and an active agent, and return false otherwise. Place runs
 * before a path query, so the path starts from the agent's own point on the mesh. NavSystem is a
 * friend and shares the private flags that these methods clear.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(NavAgent)

namespace {
// NaN fails this comparison as well, so it gets the message rather than passing as a number.
std::string Positive(float v) {
    return v > 0 ? std::string() : "must be greater than 0, got " + std::to_string(v);
}
std::string NotNegative(float v) {
    return v >= 0 ? std::string() : "must not be negative, got " + std::to_string(v);
}
}  // namespace

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
    t.CheckedField("speed", &NavAgent::speed, NotNegative);
    t.CheckedField("acceleration", &NavAgent::acceleration, NotNegative);
    t.Field("angularSpeed", &NavAgent::angularSpeed);
    t.CheckedField("stoppingDistance", &NavAgent::stoppingDistance, NotNegative);
    t.CheckedField("radius", &NavAgent::radius, Positive);
    t.CheckedField("height", &NavAgent::height, Positive);
    t.Field("updatePosition", &NavAgent::updatePosition);
    t.Field("updateRotation", &NavAgent::updateRotation);
    t.Property("destination", &NavAgent::destination, &NavAgent::SetDestination);
    t.Property("hasPath", &NavAgent::hasPath);
    t.Property("isOnNavMesh", &NavAgent::isOnNavMesh);
    t.Property("remainingDistance", &NavAgent::remainingDistance);
    t.Property("velocity", &NavAgent::velocity);
    t.Operation("ResetPath", &NavAgent::ResetPath);
}

void NavAgent::OnActivate() {
    if (NavSystem* nav = NavSystem::Current())
        nav->Add(*this);
}

// Clearing `_wrote` keeps a position written before deactivation from being compared with wherever
// the object stands when it comes back.
void NavAgent::OnDeactivate() {
    _hasPath = false;
    _arrived = false;
    _wrote = false;
    if (NavSystem* nav = NavSystem::Current())
        nav->Remove(*this);
}

bool NavAgent::SetDestination(const Vec3& target) {
    NavSystem* nav = NavSystem::Current();
    return nav && isActiveAndEnabled() && nav->RequestMove(*this, target);
}

void NavAgent::ResetPath() {
    _hasPath = false;
    _arrived = false;
    if (NavSystem* nav = NavSystem::Current())
        nav->StopMove(*this);
}

bool NavAgent::CalculatePath(const Vec3& target) {
    NavSystem* nav = NavSystem::Current();
    // Place must succeed before the mesh is used below, where it is dereferenced without a null
    // check.
    if (!nav || !isActiveAndEnabled() || !nav->Place(*this))
        return false;
    return nav->mesh()->CalculatePath(nav->AgentPosition(*this), target) != NavPathStatus::Invalid;
}

bool NavAgent::CalculatePath(const Vec3& target, NavPath& path) {
    // Emptied before the early return, so a failed call never leaves the caller with corners of an
    // older path.
    path = NavPath{};
    NavSystem* nav = NavSystem::Current();
    if (!nav || !isActiveAndEnabled() || !nav->Place(*this))
        return false;
    return nav->mesh()->CalculatePath(nav->AgentPosition(*this), target, &path) != NavPathStatus::Invalid;
}

bool NavAgent::Warp(const Vec3& position) {
    // The flags are cleared before the checks, so they stay cleared even if the placement fails.
    _hasPath = false;
    _arrived = false;
    NavSystem* nav = NavSystem::Current();
    return nav && isActiveAndEnabled() && nav->PlaceAt(*this, position);
}

// Needs only a mesh: the agent itself may be inactive or off it.
bool NavAgent::SamplePosition(const Vec3& point, float maxDistance, Vec3& nearest) const {
    NavSystem* nav = NavSystem::Current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    return mesh && mesh->SamplePosition(point, maxDistance, nearest);
}

float NavAgent::remainingDistance() const {
    NavSystem* nav = NavSystem::Current();
    return nav ? nav->RemainingDistance(*this) : 0;
}

Vec3 NavAgent::velocity() const {
    NavSystem* nav = NavSystem::Current();
    return nav ? nav->AgentVelocity(*this) : Vec3(0);
}

Vec3 NavAgent::nextPosition() const {
    NavSystem* nav = NavSystem::Current();
    return nav ? nav->AgentPosition(*this) : transform().position();
}

}  // namespace ff
