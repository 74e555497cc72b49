/*
 * Supplies the navigation system with a stage's build settings and collision boxes. Activation
 * registers the surface with the current NavSystem, and deactivation withdraws it. CollectGeometry
 * chooses where in the hierarchy to start, gathers the colliders below and keeps those IsScenery
 * accepts.
 */
#include "platform/nav/NavMeshSurface.h"

#include <vector>

#include "platform/nav/NavSystem.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace ff {

FF_REGISTER_TYPE(NavMeshSurface)

namespace {
std::string Positive(float v) {
    return v > 0 ? std::string() : "must be greater than 0, got " + std::to_string(v);
}
std::string NotNegative(float v) {
    return v >= 0 ? std::string() : "must not be negative, got " + std::to_string(v);
}

// A kinematic body still counts as scenery, and so does a collider whose character body is
// disabled.
bool IsScenery(const Collider& c) {
    if (c.isTrigger || !c.isActiveAndEnabled())
        return false;
    if (const Rigidbody* body = c.attachedRigidbody(); body && !body->isKinematic)
        return false;
    const CharacterBody* character = c.GetComponent<CharacterBody>();
    return !(character && character->isActiveAndEnabled());
}
}  // namespace

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    t.CheckedField("cellSize", &NavMeshSurface::cellSize, Positive);
    t.CheckedField("cellHeight", &NavMeshSurface::cellHeight, Positive);
    t.CheckedField("agentRadius", &NavMeshSurface::agentRadius, NotNegative);
    t.CheckedField("agentHeight", &NavMeshSurface::agentHeight, Positive);
    t.CheckedField("agentMaxClimb", &NavMeshSurface::agentMaxClimb, NotNegative);
    t.CheckedField("agentMaxSlope", &NavMeshSurface::agentMaxSlope, [](float v) {
        return v >= 0 && v < 90 ? std::string() : "must be from 0 up to 90 degrees, got " + std::to_string(v);
    });
    t.Field("childrenOnly", &NavMeshSurface::childrenOnly);
    t.Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

void NavMeshSurface::OnActivate() {
    if (NavSystem* nav = NavSystem::Current())
        nav->SetSurface(*this);
}

void NavMeshSurface::OnDeactivate() {
    if (NavSystem* nav = NavSystem::Current())
        nav->ClearSurface(*this);
}

void NavMeshSurface::BuildNavMesh() {
    NavSystem* nav = NavSystem::Current();
    if (!nav)
        return;
    // Registered first, so that the rebuild is asked for with this surface already set.
    nav->SetSurface(*this);
    nav->Rebuild();
}

NavMeshBuildSettings NavMeshSurface::settings() const {
    // Filled by position: the order must match NavMeshBuildSettings, and as every field is a
    // float, a swap would compile unnoticed.
    return {cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope};
}

NavMeshGeometry NavMeshSurface::CollectGeometry() const {
    const SceneObject* top = &object();
    // An object outside any scene climbs to its topmost parent instead.
    if (!childrenOnly) {
        if (Scene* scene = object().scene())
            top = &scene->root();
        else
            while (top->parent()) top = top->parent();
    }
    std::vector<Collider*> colliders;
    // Inactive colliders are gathered too, since IsScenery drops them itself.
    top->GetComponentsInChildren<Collider>(colliders, /*includeInactive=*/true);
    NavMeshGeometry geometry;
    for (const Collider* c : colliders)
        if (IsScenery(*c))
            geometry.AddBox(c->transform().localToWorld(), c->center, c->LocalHalfExtents());
    return geometry;
}

}  // namespace ff
