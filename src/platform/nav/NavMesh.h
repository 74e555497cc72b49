#pragma once
// A navigation mesh built by Recast from triangles, and the Detour queries over it: nearest
// point, path. Plain inputs and outputs in world units; main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Result.h"
#include "platform/math/Math.h"
#include "platform/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ff {

struct NavMeshBuildSettings {
    // Voxel size across and up, world units.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // The agents the mesh is cut for: radius and height (world units), the highest step they
    // climb (world units) and the steepest slope they walk (degrees).
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
};

// Triangles in world space: three vertex indices per triangle.
struct NavMeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    void AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& halfExtents);
};

class NavMesh {
public:
    // How far from a point the mesh is searched for it: across and up/down, world units.
    static constexpr Vec3 kQueryExtents{2, 4, 2};

    // The mesh; fails with why there is none (no walkable geometry, bad settings).
    static Result<std::unique_ptr<NavMesh>> Build(const NavMeshGeometry& geometry,
                                                  const NavMeshBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point of the mesh nearest `point` within `extents`; false when there is none.
    bool Nearest(const Vec3& point, const Vec3& extents, Vec3& nearest,
                 unsigned int* polygon = nullptr) const;
    // The nearest point no farther than `maxDistance`.
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& nearest) const;
    // A path from near `from` to near `to`; `path` (optional) gets its corners.
    NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, NavPath* path = nullptr) const;
    int polygonCount() const;

    dtNavMesh& detourMesh() const { return *_mesh; }
    dtNavMeshQuery& query() const { return *_query; }
    const dtQueryFilter& filter() const { return *_filter; }

private:
    NavMesh();
    bool Search(const Vec3& point, const Vec3& extents, Vec3& nearest, unsigned int& polygon) const;
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    // Scratch space for path queries, so a query allocates nothing.
    mutable std::vector<unsigned int> _polygons;
    mutable std::vector<float> _straight;
    // The last few answers of Nearest (polygon 0: none found). A crowd chasing the player asks
    // for the same point once an agent each frame, and each search walks every polygon in reach.
    struct Answer {
        Vec3 point;
        Vec3 extents;
        Vec3 nearest;
        unsigned int polygon;
    };
    static constexpr size_t kRememberedAnswers = 4;
    mutable std::array<Answer, kRememberedAnswers> _answers{};
    mutable size_t _answerCount = 0;
    mutable size_t _nextAnswer = 0;
};

}  // namespace ff
