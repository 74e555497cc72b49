#include "app/ContentRuleStage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentRuleReport.h"
#include "level/LastObject.h"
#include "level/LevelData.h"
#include "level/Point.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

// How far short of a guidance point a walk may end and still count as reaching it: the point's
// trigger is wider than this.
constexpr float kReachSlack = 0.6f;
// The part of a fighter standing on a spawn point that a prop may not share: from a little above
// the floor (so the floor and flat markings never count) to head height.
constexpr float kSpawnFeet = 0.1f;
constexpr float kSpawnHead = 1.7f;

// The level file's own path to an object: what the designer looks for, even when the object
// came from a template.
std::string PathBelow(const SceneObject& top, const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* at = object.parent(); at && at != &top; at = at->parent())
        path = at->name() + "/" + path;
    return path;
}

// Whether the object and its parents up to `top` are authored active: the level itself starts
// inactive and wakes whole, so its own flag says nothing about what blocks once it plays.
bool AuthoredActive(const SceneObject& top, const SceneObject& object) {
    for (const SceneObject* at = &object; at && at != &top; at = at->parent())
        if (!at->activeSelf())
            return false;
    return true;
}

// What the stage's walkable mesh and the physics world treat as solid scenery, as the level
// will be once awake.
std::vector<const Collider*> SceneryColliders(const SceneObject& level, const SceneObject& top) {
    std::vector<Collider*> all;
    top.GetComponentsInChildren<Collider>(all, /*includeInactive=*/true);
    std::vector<const Collider*> solid;
    for (const Collider* c : all) {
        if (c->isTrigger || !c->enabled() || !AuthoredActive(level, c->object()))
            continue;
        if (const Rigidbody* body = c->GetComponent<Rigidbody>(); body && !body->isKinematic)
            continue;
        if (c->GetComponent<CharacterBody>())
            continue;
        solid.push_back(c);
    }
    return solid;
}

struct Bounds {
    Vec3 lo{1e9f};
    Vec3 hi{-1e9f};
};

// The world box round a collider's box (a turned prop gets the box round its corners).
Bounds WorldBounds(const Collider& c) {
    const Mat4& toWorld = c.transform().localToWorld();
    const Vec3 half = c.LocalHalfExtents();
    Bounds b;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vec3 at = Vec3(toWorld * Vec4(c.center + sign * half, 1));
        b.lo = glm::min(b.lo, at);
        b.hi = glm::max(b.hi, at);
    }
    return b;
}

bool Overlaps(const Bounds& prop, const Vec3& spawn, float radius) {
    return prop.lo.x < spawn.x + radius && prop.hi.x > spawn.x - radius && prop.lo.z < spawn.z + radius &&
           prop.hi.z > spawn.z - radius && prop.lo.y < spawn.y + kSpawnHead &&
           prop.hi.y > spawn.y + kSpawnFeet;
}

struct Spawn {
    const SceneObject* object;
    std::string path;
};

std::vector<Spawn> SpawnPoints(const SceneObject& levelObject, const LevelData& level) {
    std::vector<Spawn> spawns;
    if (const SceneObject* player = level.playerPoint.Get())
        spawns.push_back({player, PathBelow(levelObject, *player)});
    if (const SceneObject* groups = level.enemiesParent.Get())
        for (const auto& group : groups->children())
            for (const auto& enemy : group->children())
                if (!enemy->GetComponent<LastObject>())
                    spawns.push_back({enemy.get(), PathBelow(levelObject, *enemy)});
    return spawns;
}

void CheckSpawnsClear(const SceneObject& levelObject, const std::vector<const Collider*>& scenery,
                      const std::vector<Spawn>& spawns, float radius, ContentRuleReport& report) {
    for (const Collider* prop : scenery) {
        const Bounds bounds = WorldBounds(*prop);
        for (const Spawn& spawn : spawns)
            if (Overlaps(bounds, spawn.object->transform().position(), radius))
                report.Problem(levelObject, PathBelow(levelObject, prop->object()) +
                                                " stands on the spawn point " + spawn.path);
    }
}

float Across(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", m);
    return text;
}

void CheckRoute(const SceneObject& levelObject, const LevelData& level, const NavMesh& mesh,
                ContentRuleReport& report) {
    const SceneObject* start = level.playerPoint.Get();
    const SceneObject* points = level.pointsParent.Get();
    if (!start || !points)
        return;
    const Vec3 from = start->transform().position();
    NavPath path;
    for (const auto& point : points->children()) {
        if (!point->GetComponent<Point>())
            continue;
        const Vec3 to = point->transform().position();
        const std::string name = PathBelow(levelObject, *point);
        mesh.CalculatePath(from, to, &path);
        if (path.status == NavPathStatus::Invalid || path.corners.empty()) {
            report.Problem(levelObject,
                           "no walkable way from " + PathBelow(levelObject, *start) + " to " + name);
            continue;
        }
        const float shortBy = Across(path.corners.back(), to);
        if (shortBy > kReachSlack)
            report.Problem(levelObject, "the walk from " + PathBelow(levelObject, *start) + " to " + name +
                                            " ends " + Metres(shortBy) + " m short of it");
    }
}

const NavMeshSurface* FindSurface(const SceneObject& object) {
    if (const auto* surface = object.GetComponent<NavMeshSurface>())
        return surface;
    for (const auto& child : object.children())
        if (const NavMeshSurface* found = FindSurface(*child))
            return found;
    return nullptr;
}

}  // namespace

void CheckStage(const SceneObject& levelObject, const LevelData& level, ContentRuleReport& report) {
    const NavMeshSurface* surface = FindSurface(levelObject);
    if (!surface)
        return;
    const SceneObject& top = surface->childrenOnly ? surface->object() : levelObject;
    const std::vector<const Collider*> scenery = SceneryColliders(levelObject, top);
    const NavMeshBuildSettings settings = surface->settings();
    CheckSpawnsClear(levelObject, scenery, SpawnPoints(levelObject, level), settings.agentRadius, report);
    NavMeshGeometry geometry;
    for (const Collider* c : scenery)
        geometry.AddBox(c->transform().localToWorld(), c->center, c->LocalHalfExtents());
    const Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Build(geometry, settings);
    if (!mesh) {
        report.Problem(levelObject, "the stage's walkable mesh does not build: " + mesh.error());
        return;
    }
    CheckRoute(levelObject, level, **mesh, report);
}

}  // namespace ff
