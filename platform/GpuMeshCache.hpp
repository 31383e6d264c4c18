#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace platform {

// GPU copies of CPU meshes, uploaded on first use and again whenever a mesh's version moves.
// Entries whose mesh is gone are freed by collectGarbage(). With freeCpuCopies on, a mesh that
// allows it gives up its CPU copy once uploaded; its GPU copy is then kept while the mesh lives,
// since it could not be made again.
class GpuMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const eng::Mesh> source;
        std::uint64_t lastUsedFrame = 0;
    };

    // Attributes 0 to 3 are the mesh's; the draw points 4..8 at its instance data.
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const Entry* get(const std::shared_ptr<const eng::Mesh>& mesh, std::uint64_t frame);
    void collectGarbage(std::uint64_t frame);
    // Frees every entry whose mesh is gone or not in `live` (a scene has just been replaced).
    void keepOnly(const std::unordered_set<const eng::Mesh*>& live);
    std::size_t size() const { return entries_.size(); }

    // Only for a process with one renderer: another cache could not upload a freed mesh.
    bool freeCpuCopies = false;

    // Per-vertex layout: position, the facet's normal and the colour (bytes), uv.
    struct GpuVertex {
        float position[3];
        std::int8_t normal[4]; // the fourth is padding
        std::uint8_t color[4];
        float uv[2];
    };
    struct Packed {
        std::vector<GpuVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    // What goes up for a mesh: vertices alike but for their normals merged, and every triangle
    // turned (winding kept) so that its last corner carries the triangle's normal, which is all
    // the flat-shading program reads of normals. Triangles with an index out of range are dropped.
    static Packed pack(const eng::Mesh& mesh);

private:
    void upload(Entry& e, const eng::Mesh& mesh);
    void release(Entry& e);
    // The entry's mesh is alive and has only this copy left.
    static bool soleCopy(const Entry& e);

    std::unordered_map<const eng::Mesh*, Entry> entries_;
};

} // namespace platform
