#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"

namespace eng {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Color color{1, 1, 1, 1};
    Vec2 uv{0};
};

// Triangles on the CPU. Triangles wind so that cross(b - a, c - a) points out of the surface.
// After editing vertices or indices call markChanged(): the renderer uploads again when the
// version moves, and the cached bounds are recomputed.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // A simpler version of the same shape, drawn where detail cannot show: into the shadow map,
    // and when the mesh covers only a few pixels. Null: the mesh itself is used. MeshBuilder
    // fills it in; edits to the mesh do not update it.
    std::shared_ptr<const Mesh> coarse;
    // How far the coarse copy's surface strays from the mesh's at most, in the mesh's units: where
    // that is under a pixel on screen the coarse copy looks the same.
    float coarseError = 0;
    // Whether a renderer that keeps its own copy may free the vertices and indices once it has
    // uploaded them (see freeCpuCopy). MeshBuilder's meshes allow it: nothing reads them on the
    // CPU after they are built.
    bool cpuCopyFreeable = false;

    void markChanged() {
        ++version_;
        boundsVersion_ = ~std::uint64_t{0};
        freedTriangles_.reset();
    }
    std::uint64_t version() const { return version_; }
    std::size_t triangleCount() const { return freedTriangles_ ? *freedTriangles_ : indices.size() / 3; }
    bool empty() const { return triangleCount() == 0; }
    // Local-space box around every vertex.
    const Bounds& bounds() const;

    // Frees the vertices and indices. The bounds, the triangle count and emptiness keep their
    // answers; filling the mesh again and calling markChanged() makes it whole again.
    void freeCpuCopy();
    bool cpuCopyFreed() const { return freedTriangles_.has_value(); }

private:
    std::optional<std::size_t> freedTriangles_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
    mutable Bounds bounds_;
};

} // namespace eng
