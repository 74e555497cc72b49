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
public:
    static void Describe(TypeBuilder<NavMeshSurface>& t);
    void OnActivate() override;
    void OnDeactivate() override;

    // Builds the mesh again now (after scenery has moved).
    void BuildNavMesh();
    // The triangles the mesh is built from.
    NavMeshGeometry CollectGeometry() const;
    NavMeshBuildSettings settings() const;

    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    // Only colliders under this object, rather than the whole scene.
    bool childrenOnly = false;
};

}  // namespace ff
