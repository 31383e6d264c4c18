#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

class Log;

// Boxes that make up a walkable floor and the obstacles standing on it, in world space.
struct NavBox {
    Vec3 center{0};
    Vec3 halfExtents{0.5f};
    Quat rotation{1, 0, 0, 0};
};

struct NavBuildInput {
    std::vector<NavBox> floors;    // walkable on top
    std::vector<NavBox> obstacles; // nothing walks through or on them
};

struct NavBuildSettings {
    float cellSize = 0.05f;
    float cellHeight = 0.02f;
    float agentRadius = 0.25f;
    float agentHeight = 0.5f;
    float agentClimb = 0.08f;
    float maxSlopeDegrees = 45.0f;
};

// A Detour navigation mesh built from boxes with Recast. Building takes milliseconds and
// allocates; do it while a scene loads, never inside an update.
class NavMesh {
public:
    static std::shared_ptr<NavMesh> build(const NavBuildInput& input, const NavBuildSettings& settings, Log& log);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The straight path (corner points, start and end included) from one point to another, or
    // nothing when either end is off the mesh or no path exists. An unreachable end gives the
    // path to the nearest reachable point, as agents expect.
    std::optional<std::vector<Vec3>> findPath(const Vec3& from, const Vec3& to) const;
    // The nearest point on the mesh within `searchRadius` horizontally.
    std::optional<Vec3> closestPoint(const Vec3& p, float searchRadius = 2.0f) const;
    int polygonCount() const { return polygonCount_; }

private:
    NavMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygonCount_ = 0;
};

} // namespace eng
