/*
 * Builds a Detour mesh out of plain triangles and answers nearest-point and path queries on it.
 * Build converts the settings to voxels, lets Recast trace polygons, flags the walkable ones,
 * packs them into a single Detour tile and opens a query over it; a failing step ends the build
 * with a message. Queries start in Nearest, which turns a world point into a polygon and a point
 * on it. CalculatePath does so for both ends, finds the chain of polygons between them and pulls
 * it into corners. These const methods write shared scratch buffers and remembered answers, so
 * they must not run concurrently.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ff {

// The header names references as plain unsigned int to avoid including Detour. A Detour built with
// 64-bit references would not fit those variables and buffers.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "polygon references are 32-bit");

namespace {

// Caps both the polygons in a path and its corners; the scratch buffers are sized from it.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxQueryNodes = 2048;
// Every walkable polygon carries this flag; Detour's default filter skips polygons with none.
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through their own free functions. Taking the function as a template
// argument keeps the deleter stateless.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast counts agent sizes in voxels. Height and radius round up and climb rounds down, so
// rounding never lets an agent through a tighter gap or up a higher step than asked. The default
// settings give 18 voxels of height, 4 of climb and 2 of radius.
rcConfig ConfigFor(const NavMeshBuildSettings& s, const float* vertices, int vertexCount) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 / c.cs);
    c.maxSimplificationError = 1.3f;
    // Region limits are areas in cells. With 0.2 cells, 64 cells are 2.56 square units, and
    // isolated patches smaller than that are dropped; 400 cells are 16 square units, below which
    // regions are merged into neighbours where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Detour's own limit on vertices per polygon; dtCreateNavMeshData refuses more.
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    rcCalcBounds(vertices, vertexCount, c.bmin, c.bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Voxelises the triangles and traces the walkable surface into polygons.
Status BuildPolygons(const NavMeshGeometry& g, const rcConfig& c, PolyMesh& polygons,
                     PolyMeshDetail& detail) {
    rcContext context(false);
    const float* vertices = &g.vertices[0].x;
    const int vertexCount = static_cast<int>(g.vertices.size());
    const int triangleCount = static_cast<int>(g.triangles.size() / 3);
    Heightfield solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return Failure("the stage is too large for the cell size");
    // Zero is Recast's unwalkable area, and marking changes only triangles gentle enough to walk.
    // Steep ones are still rasterised, so walls block the space they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, c.walkableSlopeAngle, vertices, vertexCount, g.triangles.data(),
                            triangleCount, areas.data());
    rcRasterizeTriangles(&context, vertices, vertexCount, g.triangles.data(), areas.data(), triangleCount,
                         *solid, c.walkableClimb);
    // Must come before the ledge filter: it makes low steps next to walkable ground walkable, and
    // run later it would undo what the ledge filter removed.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    polygons.reset(rcAllocPolyMesh());
    detail.reset(rcAllocPolyMeshDetail());
    // Each stage reads the one before, and the chain stops at the first failure. Erosion comes
    // before the regions are made, so polygon edges already keep the agent's radius from walls and
    // a path can treat the agent as a point.
    const bool built =
        rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *compact) &&
        rcErodeWalkableArea(&context, c.walkableRadius, *compact) &&
        rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, c.minRegionArea, c.mergeRegionArea) &&
        rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polygons) &&
        rcBuildPolyMeshDetail(&context, *polygons, *compact, c.detailSampleDist, c.detailSampleMaxError,
                              *detail);
    if (!built)
        return Failure("the walkable surface could not be traced");
    // Tracing can succeed with nothing left, for example when all the ground is too steep.
    if (polygons->npolys == 0)
        return Failure("no walkable geometry");
    return {};
}

}  // namespace

void NavMeshGeometry::AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& halfExtents) {
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs of x, y and z: i = 5 (binary 101) is the corner
        // (1, -1, 1).
        const Vec3 corner(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        vertices.push_back(Vec3(localToWorld * Vec4(center + corner * halfExtents, 1)));
    }
    // Two triangles per face, wound counter-clockwise seen from outside (Recast's upward faces
    // must wind so that their normal points up).
    static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    // `first` skips the corners of earlier boxes: for the second box it is 8, so corner 3 becomes
    // index 11.
    for (const auto& face : kFaces)
        for (int v : face) triangles.push_back(first + v);
}

NavMesh::NavMesh()
    : _filter(std::make_unique<dtQueryFilter>()),
      _polygons(kMaxPathPolygons),
      _straight(kMaxPathPolygons * 3) {}

// Defined here because the header only forward-declares dtQueryFilter, and deleting it needs the
// full type.
NavMesh::~NavMesh() = default;

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

Result<std::unique_ptr<NavMesh>> NavMesh::Build(const NavMeshGeometry& geometry,
                                                const NavMeshBuildSettings& settings) {
    if (geometry.triangles.empty())
        return Failure("no walkable geometry");
    // Written as negated comparisons so that NaN is refused too. ConfigFor divides by both cell
    // sizes, so this must come first.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0) ||
        settings.agentRadius < 0 || settings.agentMaxClimb < 0)
        return Failure("cell sizes and agent height must be greater than 0");
    const rcConfig c =
        ConfigFor(settings, &geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()));
    PolyMesh polygons;
    PolyMeshDetail detail;
    if (Status traced = BuildPolygons(geometry, c, polygons, detail); !traced)
        return Failure(traced.error());
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = polygons->verts;
    p.vertCount = polygons->nverts;
    p.polys = polygons->polys;
    p.polyAreas = polygons->areas;
    p.polyFlags = polygons->flags;
    p.polyCount = polygons->npolys;
    p.nvp = polygons->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // These three are in world units, unlike their voxel counterparts in rcConfig.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentMaxClimb;
    rcVcopy(p.bmin, polygons->bmin);
    rcVcopy(p.bmax, polygons->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
        return Failure("the navigation data could not be made (too many vertices?)");
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_mesh.reset(dtAllocNavMesh());
    if (dtStatusFailed(mesh->_mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // The tile flag hands the block to the mesh only when init succeeds; until then it must be
        // freed here.
        dtFree(data);
        return Failure("the navigation data could not be loaded");
    }
    // The query keeps a pointer to the mesh. `_query` is declared after `_mesh`, so it is
    // destroyed first.
    mesh->_query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(mesh->_query->init(mesh->_mesh.get(), kMaxQueryNodes)))
        return Failure("the navigation query could not start");
    return mesh;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& m = *_mesh;
    const dtMeshTile* tile = m.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Looks for an exact match of point and extents among the remembered answers before searching.
// Nothing empties that memory, so it relies on the polygons and their flags staying as Build left
// them. `nearest` is untouched on false.
bool NavMesh::Nearest(const Vec3& point, const Vec3& extents, Vec3& nearest, unsigned int* polygon) const {
    const Answer* answer = nullptr;
    for (size_t i = 0; i < _answerCount && !answer; ++i)
        if (_answers[i].point == point && _answers[i].extents == extents)
            answer = &_answers[i];
    if (!answer) {
        Answer& fresh = _answers[_nextAnswer];
        // The slots are reused in turn: the fifth different search overwrites the first.
        _nextAnswer = (_nextAnswer + 1) % kRememberedAnswers;
        _answerCount = std::min(_answerCount + 1, kRememberedAnswers);
        // Stored with polygon 0 before the search, which writes its outputs only on success, so a
        // miss is remembered as well.
        fresh = {point, extents, Vec3(0), 0};
        Search(point, extents, fresh.nearest, fresh.polygon);
        answer = &fresh;
    }
    if (answer->polygon == 0)
        return false;
    nearest = answer->nearest;
    if (polygon)
        *polygon = answer->polygon;
    return true;
}

bool NavMesh::Search(const Vec3& point, const Vec3& extents, Vec3& nearest, unsigned int& polygon) const {
    dtPolyRef ref = 0;
    float found[3];
    // Detour reports success with reference 0 when no polygon lies in the box, hence both tests.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &extents.x, _filter.get(), &ref, found)) || ref == 0)
        return false;
    nearest = Vec3(found[0], found[1], found[2]);
    polygon = ref;
    return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, Vec3& nearest) const {
    if (!(maxDistance >= 0))
        return false;
    Vec3 found;
    if (!Nearest(point, Vec3(maxDistance), found))
        return false;
    // The search covers a box, whose corners lie beyond the distance: with a limit of 1, a point
    // offset by (0.9, 0.9, 0) is about 1.27 away and is refused.
    if (glm::distance(found, point) > maxDistance)
        return false;
    nearest = found;
    return true;
}

NavPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath* path) const {
    if (path) {
        path->status = NavPathStatus::Invalid;
        path->corners.clear();
    }
    Vec3 start, end;
    dtPolyRef startRef = 0, endRef = 0;
    if (!Nearest(from, kQueryExtents, start, &startRef) || !Nearest(to, kQueryExtents, end, &endRef))
        return NavPathStatus::Invalid;
    int count = 0;
    const dtStatus status = _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(),
                                             _polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0)
        return NavPathStatus::Invalid;
    // Comparing the last polygon also catches a path cut off at the buffer's end.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || _polygons[static_cast<size_t>(count - 1)] != endRef;
    const NavPathStatus result = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    if (!path)
        return result;
    path->status = result;
    // A partial path ends in another polygon than the target's, so its last corner becomes the
    // point of that polygon closest to the target.
    Vec3 last = end;
    if (partial)
        _query->closestPointOnPoly(_polygons[static_cast<size_t>(count - 1)], &end.x, &last.x, nullptr);
    int corners = 0;
    if (dtStatusSucceed(_query->findStraightPath(&start.x, &last.x, _polygons.data(), count, _straight.data(),
                                                 nullptr, nullptr, &corners, kMaxPathPolygons)))
        for (int i = 0; i < corners; ++i)
            path->corners.emplace_back(_straight[size_t(i) * 3], _straight[size_t(i) * 3 + 1],
                                       _straight[size_t(i) * 3 + 2]);
    return result;
}

}  // namespace ff
