/*
 * Turns boxes into a navigation mesh and answers path queries on it. The boxes become one triangle
 * soup, which Recast voxelises, filters, shrinks by the agent's radius and traces into polygons;
 * Detour packs these into the data its query object searches. Each stage needs the result of the
 * one before, and a failed stage is logged and gives a null mesh. Path queries are const but write
 * to the query object's search nodes, so those on one mesh must not overlap in time.
 */
#include "engine/nav/NavMesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

// Bounds both the polygons a path crosses and its corners, which live in stack arrays. A longer
// route is cut short.
constexpr int kMaxPathPolys = 256;

// The 12 triangles of a box, appended to a triangle soup.
void appendBox(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris, std::vector<unsigned char>& areas,
               unsigned char area) {
    // Indices are offset by the vertices of the boxes already appended.
    const int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: corner 5 is binary 101, so +x, -y, +z.
        const Vec3 corner((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        const Vec3 p = box.center + box.rotation * (corner * box.halfExtents);
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // Corners are listed around each face's edge, so that a cut from the first to the third gives
    // two triangles covering it. The winding is mixed; it is settled per triangle below.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    auto at = [&](int i) {
        return Vec3(verts[static_cast<std::size_t>(i) * 3], verts[static_cast<std::size_t>(i) * 3 + 1],
                    verts[static_cast<std::size_t>(i) * 3 + 2]);
    };
    for (const auto& f : kFaces) {
        for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            int a = base + tri[0], b = base + tri[1], c = base + tri[2];
            // Recast takes a triangle's normal as cross(b - a, c - a); make it point out of the box.
            const Vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
            // A negative dot product means the normal points to the box's center, and swapping two
            // corners reverses it. A floor's top facing down would fail the slope test.
            if (glm::dot(n, (at(a) + at(b) + at(c)) / 3.0f - box.center) < 0) std::swap(b, c);
            tris.insert(tris.end(), {a, b, c});
            // One area per triangle, so areas[i] belongs to the indices from tris[i * 3].
            areas.push_back(area);
        }
    }
}

// Owns the intermediate results, so each early return of build frees what was allocated by then;
// the free functions accept null.
struct Heightfields {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~Heightfields() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

} // namespace

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first. Either may be null when build gave up
    // halfway.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::shared_ptr<NavMesh> NavMesh::build(const NavBuildInput& input, const NavBuildSettings& s, Log& log) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const NavBox& b : input.floors) appendBox(b, verts, tris, areas, RC_WALKABLE_AREA);
    for (const NavBox& b : input.obstacles) appendBox(b, verts, tris, areas, RC_NULL_AREA);
    if (input.floors.empty()) {
        log.warning("Navigation mesh: no walkable floor was marked.");
        return nullptr;
    }
    const int nv = static_cast<int>(verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Recast counts these in cells. Height and radius round up so the agent is not taken for
    // smaller than it is, the climb rounds down so it gets no higher step: the defaults give 25, 4
    // and 5 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: with the default cell size, 64 cells are 0.16 square units. Smaller isolated
    // regions are dropped, and regions below mergeRegionArea are joined to a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // The most vertices a Detour polygon can have; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Only the floors' tops matter; keep the bounds tight above them so obstacles stay inside.
    cfg.bmax[1] += s.agentHeight;
    // Halving the cell size gives four times as many columns to fill.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Heightfields hf;
    auto fail = [&](const char* step) -> std::shared_ptr<NavMesh> {
        log.error(std::string("Navigation mesh: ") + step + " failed.");
        return nullptr;
    };
    hf.solid = rcAllocHeightfield();
    if (!hf.solid || !rcCreateHeightfield(&ctx, *hf.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Walkable floors stay walkable only where their slope allows; obstacles are never walkable.
    std::vector<unsigned char> triAreas(areas.size(), 0);
    // Triangles are tested one at a time so that obstacle triangles can be skipped. A floor side
    // or too steep a slope leaves a at 0, the null area.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] != RC_WALKABLE_AREA) continue;
        unsigned char a = 0;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, &tris[i * 3], 1, &a);
        triAreas[i] = a;
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), triAreas.data(), nt, *hf.solid, cfg.walkableClimb))
        return fail("rasterizing");
    // These filters change which spans are walkable, so they run before the compact heightfield,
    // which takes over just the walkable ones. The last two remove spans beside a drop higher than
    // the climb and spans without headroom for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.solid);

    hf.compact = rcAllocCompactHeightfield();
    if (!hf.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid, *hf.compact))
        return fail("compact heightfield");
    // Moves the walkable edge inwards by the radius, so a path for a point keeps the agent's body
    // clear of walls and edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *hf.compact)) return fail("erosion");
    // rcBuildRegions grows its regions from these distances, so they must be computed first.
    if (!rcBuildDistanceField(&ctx, *hf.compact)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *hf.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    hf.contours = rcAllocContourSet();
    if (!hf.contours || !rcBuildContours(&ctx, *hf.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *hf.contours))
        return fail("contours");
    hf.poly = rcAllocPolyMesh();
    if (!hf.poly || !rcBuildPolyMesh(&ctx, *hf.contours, cfg.maxVertsPerPoly, *hf.poly)) return fail("polygons");
    hf.detail = rcAllocPolyMeshDetail();
    if (!hf.detail ||
        !rcBuildPolyMeshDetail(&ctx, *hf.poly, *hf.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *hf.detail))
        return fail("detail mesh");
    // Every stage can succeed and still leave nothing, for example when a floor is narrower than
    // the agent.
    if (hf.poly->npolys == 0) return fail("polygon count (nothing walkable)");

    // The default dtQueryFilter accepts a polygon only if one of its flag bits is set; with 0
    // every query would come back empty.
    for (int i = 0; i < hf.poly->npolys; ++i) hf.poly->flags[i] = 1;
    dtNavMeshCreateParams params{};
    params.verts = hf.poly->verts;
    params.vertCount = hf.poly->nverts;
    params.polys = hf.poly->polys;
    params.polyAreas = hf.poly->areas;
    params.polyFlags = hf.poly->flags;
    params.polyCount = hf.poly->npolys;
    params.nvp = hf.poly->nvp;
    params.detailMeshes = hf.detail->meshes;
    params.detailVerts = hf.detail->verts;
    params.detailVertsCount = hf.detail->nverts;
    params.detailTris = hf.detail->tris;
    params.detailTriCount = hf.detail->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, hf.poly->bmin);
    rcVcopy(params.bmax, hf.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Copies what it needs into data, so hf can be freed when build returns.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("navigation data");

    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->polygonCount_ = hf.poly->npolys;
    nav->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; until then it has to be freed
    // here.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("navigation mesh init");
    }
    nav->query_ = dtAllocNavMeshQuery();
    // 2048 is the number of search nodes; a search that runs out of them ends with a partial path.
    // On failure nav's destructor frees the mesh and its data.
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, 2048))) return fail("query init");
    return nav;
}

std::optional<Vec3> NavMesh::closestPoint(const Vec3& p, float searchRadius) const {
    dtQueryFilter filter;
    // Half sizes of the search box; the vertical reach stays 2 whatever the radius.
    const float extents[3] = {searchRadius, 2.0f, searchRadius};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon still counts as success, with ref 0, so ref is checked before nearest is
    // read. &p.x is read as three consecutive floats.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || ref == 0) return std::nullopt;
    return Vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<std::vector<Vec3>> NavMesh::findPath(const Vec3& from, const Vec3& to) const {
    dtQueryFilter filter;
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // Both ends are first snapped to the mesh, and the path starts and aims at the snapped points.
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, &filter, &startRef, start)) || !startRef)
        return std::nullopt;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, extents, &filter, &endRef, end)) || !endRef) return std::nullopt;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    // Gives the chain of polygons to cross, not yet the points to walk.
    if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return std::nullopt;
    // A partial path ends on the polygon nearest the goal; aim for the closest point on it.
    float target[3];
    std::memcpy(target, end, sizeof target);
    if (polys[polyCount - 1] != endRef) query_->closestPointOnPoly(polys[polyCount - 1], end, target, nullptr);

    float corners[kMaxPathPolys * 3];
    unsigned char flags[kMaxPathPolys];
    dtPolyRef refs[kMaxPathPolys];
    int cornerCount = 0;
    // Pulls a straight line through the chain, leaving corners just where it has to turn. When
    // start and target coincide a single corner comes back.
    if (dtStatusFailed(query_->findStraightPath(start, target, polys, polyCount, corners, flags, refs, &cornerCount,
                                                kMaxPathPolys)))
        return std::nullopt;
    std::vector<Vec3> path;
    path.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

} // namespace eng
