// What a mesh becomes on its way up: the flat-shading program lights each triangle from its last
// corner's normal, so every triangle must end on a corner carrying its own normal, with its
// winding kept, while corners alike but for their normals are shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.hpp"
#include "platform/GpuMeshCache.hpp"

namespace {

using platform::GpuMeshCache;

eng::Vec3 position(const GpuMeshCache::GpuVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
eng::Vec3 normal(const GpuMeshCache::GpuVertex& v) { return eng::Vec3(v.normal[0], v.normal[1], v.normal[2]) / 127.0f; }

// Every triangle's last corner carries the normal its geometry faces, and the triangle still
// winds towards it.
void expectLitFromItsLastCorner(const GpuMeshCache::Packed& p) {
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const auto& a = p.vertices[p.indices[i]];
        const auto& b = p.vertices[p.indices[i + 1]];
        const auto& c = p.vertices[p.indices[i + 2]];
        const eng::Vec3 facing = glm::normalize(glm::cross(position(b) - position(a), position(c) - position(a)));
        EXPECT_GT(glm::dot(facing, normal(c)), 0.98f) << "triangle " << i / 3;
    }
}

TEST(GpuMeshPack, ASphereSharesItsCornersAndLightsEveryFacetFromItsOwnNormal) {
    eng::MeshBuilder b;
    b.roundSegments = 16;
    b.sphere(0.5f, eng::Color::rgb(0xE3A857));
    const eng::Mesh mesh = b.build();
    const GpuMeshCache::Packed p = GpuMeshCache::pack(mesh);
    EXPECT_EQ(p.indices.size(), mesh.indices.size());
    expectLitFromItsLastCorner(p);
    // Each facet had corners of its own; now about one vertex per facet is left.
    EXPECT_LT(p.vertices.size() * 3, mesh.vertices.size()) << p.vertices.size() << " of " << mesh.vertices.size();
}

TEST(GpuMeshPack, ATriangleThatFindsEveryCornerTakenGetsACopyAndBadIndicesAreDropped) {
    // Four triangles over the same three corners, each with a normal of its own: the fourth
    // finds every corner speaking for another.
    eng::Mesh mesh;
    const eng::Vec3 corners[3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const eng::Vec3 normals[4] = {{0, 1, 0}, {0, 0.6f, 0.8f}, {0.8f, 0.6f, 0}, {0, 0.8f, -0.6f}};
    for (const eng::Vec3& n : normals) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const eng::Vec3& c : corners) mesh.vertices.push_back({c, n, eng::Color::rgb(0x808080), {0, 0}});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    mesh.indices.insert(mesh.indices.end(), {0, 1, 99});
    const GpuMeshCache::Packed p = GpuMeshCache::pack(mesh);
    ASSERT_EQ(p.indices.size(), 12u);
    EXPECT_EQ(p.vertices.size(), 4u) << "three shared corners and one copy";
    for (int t = 0; t < 4; ++t) {
        const std::uint32_t* tri = &p.indices[static_cast<std::size_t>(t) * 3];
        EXPECT_LT(glm::distance(normal(p.vertices[tri[2]]), normals[t]), 0.02f) << "triangle " << t;
        // The same corners in the same turning order.
        const int first = static_cast<int>(std::find(corners, corners + 3, position(p.vertices[tri[0]])) - corners);
        ASSERT_LT(first, 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(position(p.vertices[tri[k]]), corners[(first + k) % 3]);
    }
}

} // namespace
