#include "platform/GpuMeshCache.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ColorBytes.hpp"

namespace platform {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, e] : entries_) release(e);
}

const GpuMeshCache::Entry* GpuMeshCache::get(const std::shared_ptr<const eng::Mesh>& mesh, std::uint64_t frame) {
    if (!mesh || mesh->empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    // A freed mesh's address may come back for a new mesh: the weak handle tells them apart.
    const bool sameMesh = !e.source.expired() && e.source.lock().get() == mesh.get();
    if (!sameMesh || e.version != mesh->version()) {
        if (mesh->cpuCopyFreed()) return nullptr; // freed for another cache: nothing to upload
        upload(e, *mesh);
        e.source = mesh;
        e.version = mesh->version();
        // Every mesh is made mutable; the const here is the renderer's word not to change what
        // it draws, and freeing the CPU copy does not.
        if (freeCpuCopies && mesh->cpuCopyFreeable) const_cast<eng::Mesh&>(*mesh).freeCpuCopy();
    }
    e.lastUsedFrame = frame;
    return &e;
}

void GpuMeshCache::upload(Entry& e, const eng::Mesh& mesh) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    } else {
        glBindVertexArray(e.vao);
    }
    // The shader takes each facet's normal from its own geometry, so vertices that differ only
    // in their normal become one: far fewer vertices to run through the vertex stage.
    static_assert(sizeof(GpuVertex) == 24, "no padding: vertices are compared as bytes");
    std::vector<GpuVertex> all;
    all.reserve(mesh.vertices.size());
    for (const eng::Vertex& v : mesh.vertices)
        all.push_back({{v.position.x, v.position.y, v.position.z},
                       {unitToByte(v.color.r), unitToByte(v.color.g), unitToByte(v.color.b), unitToByte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> remap(all.size());
    std::unordered_map<std::string_view, std::uint32_t> seen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view bytes(reinterpret_cast<const char*>(&all[i]), sizeof(GpuVertex));
        auto [it, added] = seen.try_emplace(bytes, static_cast<std::uint32_t>(vertices.size()));
        if (added) vertices.push_back(all[i]);
        remap[i] = it->second;
    }
    // Out-of-range indices would read past the buffer on some drivers; drop those triangles.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count)
            indices.insert(indices.end(),
                           {remap[mesh.indices[i]], remap[mesh.indices[i + 1]], remap[mesh.indices[i + 2]]});
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    e.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
}

bool GpuMeshCache::soleCopy(const Entry& e) {
    const std::shared_ptr<const eng::Mesh> mesh = e.source.lock();
    return mesh && mesh->cpuCopyFreed();
}

void GpuMeshCache::release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertexBuffer) glDeleteBuffers(1, &e.vertexBuffer);
    if (e.indexBuffer) glDeleteBuffers(1, &e.indexBuffer);
    e = Entry{};
}

void GpuMeshCache::keepOnly(const std::unordered_set<const eng::Mesh*>& live) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || (!live.count(it->first) && !soleCopy(it->second))) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::collectGarbage(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || (frame > it->second.lastUsedFrame + 600 && !soleCopy(it->second))) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
