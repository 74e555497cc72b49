#pragma once
// Marks a stage as walkable: while active, the navigation system builds its mesh from the
// stage's static scenery, that is every active, solid collider with neither a dynamic rigid
// body nor a character body (fighters and thrown things are not scenery). Each collider counts
// as its bounding box. The mesh is built at the first navigation query or at the end of the
// first frame after the surface becomes active, when the whole scene is live.
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"

namespace ff {

class NavMeshSurface : public Component {
    FF_TYPE(NavMeshSurface, Component)
    static constexpr NavMeshBuildSettings kDefaults{};

public:
    static void Describe(TypeBuilder<NavMeshSurface>& t);
    void OnActivate() override;
    void OnDeactivate() override;

    // Builds the mesh again now (after scenery has moved).
    void BuildNavMesh();
    // The triangles the mesh is built from.
    NavMeshGeometry CollectGeometry() const;
    NavMeshBuildSettings settings() const;

    // The build settings, one content field each (so scenes name them flat), with the mesh's own
    // defaults.
    float cellSize = kDefaults.cellSize;
    float cellHeight = kDefaults.cellHeight;
    float agentRadius = kDefaults.agentRadius;
    float agentHeight = kDefaults.agentHeight;
    float agentMaxClimb = kDefaults.agentMaxClimb;
    float agentMaxSlope = kDefaults.agentMaxSlope;
    // Only colliders under this object, rather than the whole scene.
    bool childrenOnly = false;
};

}  // namespace ff
