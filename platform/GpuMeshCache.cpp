#include "platform/GpuMeshCache.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    } else {
        glBindVertexArray(e.vao);
    }
    const Packed packed = pack(mesh);
    const std::vector<GpuVertex>& vertices = packed.vertices;
    const std::vector<std::uint32_t>& indices = packed.indices;
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    e.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
}

GpuMeshCache::Packed GpuMeshCache::pack(const eng::Mesh& mesh) {
    // A triangle takes its light from its last corner (GL's provoking vertex), so only that one
    // needs the triangle's normal. Each kept vertex speaks for at most one normal; a triangle ends
    // on a corner speaking for its own or on a free one, and gets a copy of a corner when none is.
    // A sphere's facets then share their corners: a third of the vertices to shade.
    static_assert(sizeof(GpuVertex) == 28, "no padding: vertices are compared as bytes");
    Packed out;
    std::vector<GpuVertex>& vertices = out.vertices;
    std::vector<bool> spoken; // the vertex's normal is some triangle's
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    // Merged through an open-addressed table of indices into `vertices` (0: empty): a scene's
    // first frame packs every mesh it has, and a node per vertex showed there.
    std::size_t capacity = 16;
    while (capacity < mesh.vertices.size() * 2) capacity *= 2;
    std::vector<std::uint32_t> table(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const eng::Vertex& source = mesh.vertices[i];
        const std::uint8_t rgba[4] = {unitToByte(source.color.r), unitToByte(source.color.g),
                                      unitToByte(source.color.b), unitToByte(source.color.a)};
        const GpuVertex v{{source.position.x, source.position.y, source.position.z},
                          {0, 127, 0, 0}, // each triangle's last corner gets its own below
                          {rgba[0], rgba[1], rgba[2], rgba[3]},
                          {source.uv.x, source.uv.y}};
        // Hashed from values in registers, not from the struct's bytes read back (a stall on
        // every vertex).
        const auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)); };
        const std::uint64_t colour = rgba[0] | rgba[1] << 8 | rgba[2] << 16 | static_cast<std::uint64_t>(rgba[3]) << 24;
        std::uint64_t h = ((bits(source.position.x) | bits(source.position.y) << 32) * 0x9E3779B97F4A7C15ull) ^
                          ((bits(source.position.z) | colour << 32) * 0xC2B2AE3D27D4EB4Full) ^
                          ((bits(source.uv.x) | bits(source.uv.y) << 32) * 0x165667B19E3779F9ull);
        h = (h ^ (h >> 32)) * 0x9E3779B97F4A7C15ull;
        for (std::size_t slot = (h ^ (h >> 29)) & mask;; slot = (slot + 1) & mask) {
            if (table[slot] == 0) {
                vertices.push_back(v);
                table[slot] = static_cast<std::uint32_t>(vertices.size());
                remap[i] = table[slot] - 1;
                break;
            }
            if (std::memcmp(&vertices[table[slot] - 1], &v, sizeof v) == 0) {
                remap[i] = table[slot] - 1;
                break;
            }
        }
    }
    spoken.assign(vertices.size(), false);
    // Out-of-range indices would read past the buffer on some drivers; drop those triangles.
    std::vector<std::uint32_t>& indices = out.indices;
    indices.reserve(mesh.indices.size());
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t* t = &mesh.indices[i];
        if (t[0] >= count || t[1] >= count || t[2] >= count) continue;
        const eng::Vec3& n = mesh.vertices[t[2]].normal;
        const std::int8_t normal[4] = {unitToSignedByte(n.x), unitToSignedByte(n.y), unitToSignedByte(n.z), 0};
        const auto speaksFor = [&](std::uint32_t v) {
            return spoken[v] && std::equal(normal, normal + 4, vertices[v].normal);
        };
        // Last corner first, then the others; a corner already speaking for this normal before a
        // free one, which another facet may need.
        int last = -1;
        for (int k : {2, 0, 1})
            if (last < 0 && speaksFor(remap[t[k]])) last = k;
        for (int k : {2, 0, 1})
            if (last < 0 && !spoken[remap[t[k]]]) last = k;
        std::uint32_t provoking;
        if (last >= 0) {
            provoking = remap[t[last]];
        } else {
            last = 2;
            provoking = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(vertices[remap[t[2]]]);
            spoken.push_back(false);
        }
        std::copy(normal, normal + 4, vertices[provoking].normal);
        spoken[provoking] = true;
        const std::uint32_t corners[3] = {remap[t[(last + 1) % 3]], remap[t[(last + 2) % 3]], provoking};
        indices.insert(indices.end(), corners, corners + 3);
    }
    return out;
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
