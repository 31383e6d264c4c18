/*
 * Recomputes the cached box only when the version has moved, and keeps it answering after the
 * vertices are freed.
 */
#include "engine/render/Mesh.hpp"

namespace eng {

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        bounds_ = Bounds{};
        for (const Vertex& v : vertices) bounds_.add(v.position);
        boundsVersion_ = version_;
    }
    return bounds_;
}

void Mesh::freeCpuCopy() {
    if (cpuCopyFreed()) return;
    bounds(); // kept for culling
    const std::size_t triangles = triangleCount();
    // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
    std::vector<Vertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
    freedTriangles_ = triangles;
}

} // namespace eng
