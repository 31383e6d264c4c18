/*
 * Checks that built meshes are closed, wound outwards and of the expected size, and that coarse
 * copies, tints, bounds and freed vertex data behave. Each ShapeCase fills a MeshBuilder, and the
 * resulting Mesh goes through the index check, expectClosed, expectOutward and the bounds, in that
 * order; both helpers use indices unchecked, so the index check has to come first. The tests that
 * edit a Mesh in place call markChanged before they read its bounds again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.hpp"

namespace eng {
namespace {

using Key = std::tuple<long, long, long>;
// Snaps a position to a grid of 0.0001, so that vertices split for their normals or uvs still
// count as one point: 0.50001 and 0.5 both give 5000.
Key keyOf(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Closed: every edge a->b is matched by an edge b->a, so there are no holes and the winding
// agrees across every edge.
void expectClosed(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const Key a = keyOf(m.vertices[m.indices[i + static_cast<std::size_t>(k)]].position);
            const Key b = keyOf(m.vertices[m.indices[i + static_cast<std::size_t>((k + 1) % 3)]].position);
            ++edges[{a, b}];
        }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto it = edges.find({edge.second, edge.first});
        // The counts have to agree too: an edge walked twice one way needs two the other way. A
        // zero-length edge is its own reverse, so a collapsed triangle does not count as a hole.
        unmatched += it == edges.end() || it->second != count;
    }
    EXPECT_EQ(unmatched, 0);
}

// Convex shapes: each triangle winds outwards and its vertex normals agree with it.
void expectOutward(const Mesh& m, const Vec3& center) {
    int inward = 0, badNormals = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // Every face of a convex shape looks away from any inner point, so a dot product of zero
        // or less means the triangle faces inwards or lies edge-on to the centre.
        inward += glm::dot(n, centroid - center) <= 0;
        // A dot product of 0.9 allows about 26 degrees between the vertex and face normals, which
        // leaves room for smooth shading on round parts.
        for (const Vertex* v : {&a, &b, &c})
            badNormals += std::abs(glm::length(v->normal) - 1) > 1e-4f || glm::dot(v->normal, n) < 0.9f;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(badNormals, 0);
}

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 center;
    Vec3 size; // expected bounds
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, AreClosedWindOutwardsAndFitTheirSize) {
    MeshBuilder b;
    GetParam().build(b);
    const Mesh m = b.build();
    // An empty mesh has no edges or triangles to fault, so it would pass both helpers; this stops
    // the test before that.
    ASSERT_GT(m.triangleCount(), 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    expectClosed(m);
    expectOutward(m, GetParam().center);
    const Vec3 size = m.bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    EXPECT_NEAR(glm::distance(m.bounds().center(), GetParam().center), 0.0f, 1e-3f);
    // The coarse copy, when there is one, is smaller and closed too, and so is its tiny one.
    for (const Mesh *coarser = m.coarse.get(), *finer = &m; coarser; finer = coarser, coarser = coarser->coarse.get()) {
        EXPECT_LT(coarser->triangleCount(), finer->triangleCount());
        expectClosed(*coarser);
        expectOutward(*coarser, GetParam().center);
    }
}

const Color kRed{1, 0, 0, 1};
// Box sizes are full extents, while round shapes take a radius and a full height: capsule(0.25,
// 1.5) is 0.5 wide and 1.5 high with its caps included.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [](MeshBuilder& b) {
                      b.box({1, 2, 3});
                  },
                  {0, 0, 0},
                  {1, 2, 3}},
        ShapeCase{"RoundedBox",
                  [](MeshBuilder& b) {
                      b.roundedBox({2, 1, 1.5f}, 0.3f);
                  },
                  {0, 0, 0},
                  {2, 1, 1.5f}},
        ShapeCase{"RoundedBoxFullyRound",
                  [](MeshBuilder& b) {
                      b.roundedBox({1, 1, 1}, 0.5f);
                  },
                  {0, 0, 0},
                  {1, 1, 1}},
        ShapeCase{"Sphere", [](MeshBuilder& b) { b.sphere(0.5f); }, {0, 0, 0}, {1, 1, 1}},
        ShapeCase{"Capsule", [](MeshBuilder& b) { b.capsule(0.25f, 1.5f); }, {0, 0, 0}, {0.5f, 1.5f, 0.5f}},
        ShapeCase{"Cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 2); }, {0, 0, 0}, {1, 2, 1}},
        ShapeCase{"Cone", [](MeshBuilder& b) { b.cone(0.5f, 1); }, {0, 0, 0}, {1, 1, 1}},
        ShapeCase{"PlacedAndTurned",
                  [](MeshBuilder& b) {
                      // Scale acts first, then rotation, then position: the cube grows to 2x1x1,
                      // and the quarter turn about Y moves the long side to Z, giving 1x1x2.
                      // Turning first would leave 2x1x1.
                      b.box({1, 1, 1}, kRed, {.position = {2, 1, 0}, .rotation = {0, 90, 0}, .scale = {2, 1, 1}});
                  },
                  {2, 1, 0},
                  {1, 1, 2}},
        ShapeCase{"Mirrored",
                  [](MeshBuilder& b) {
                      // A negative scale on one axis mirrors the shape and reverses its winding,
                      // so the triangle order has to be swapped as well for the faces to keep
                      // looking outwards.
                      b.capsule(0.3f, 1, kRed, {.scale = {-1, 1, 1}});
                  },
                  {0, 0, 0},
                  {0.6f, 1, 0.6f}},
        ShapeCase{"AppendedMirrored",
                  [](MeshBuilder& b) {
                      const Mesh part = MeshBuilder{}.roundedBox({1, 1, 1}, 0.2f).build();
                      b.append(part, Placement{.position = {0, 0, 1}, .scale = {1, -1, 1}});
                  },
                  {0, 0, 1},
                  {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, FlatSurfacesFaceTheirWay) {
    const Mesh plane = MeshBuilder{}.plane({4, 2}, {}, {}, 3).build();
    EXPECT_EQ(plane.triangleCount(), 18u);
    for (const Vertex& v : plane.vertices) EXPECT_NEAR(glm::dot(v.normal, kUp), 1.0f, 1e-5f);
    const Mesh quad = MeshBuilder{}.quad({2, 1}).build();
    EXPECT_EQ(quad.triangleCount(), 2u);
    for (const Vertex& v : quad.vertices) EXPECT_NEAR(glm::dot(v.normal, -kForward), 1.0f, 1e-5f);
    // The quad's top edge carries v = 0 (images run from the top).
    for (const Vertex& v : quad.vertices) EXPECT_EQ(v.uv.y, v.position.y > 0 ? 0.0f : 1.0f);
}

TEST(MeshBuilder, PartsKeepTheirColoursAndAppendTints) {
    const Color blue{0, 0, 1, 1}, half{0.5f, 0.5f, 0.5f, 1};
    const Mesh part = MeshBuilder{}.sphere(0.2f, blue).build();
    MeshBuilder b;
    b.box({1, 1, 1}, kRed).append(part, Placement{.position = {0, 1, 0}}, half);
    const Mesh m = b.build();
    int red = 0, tinted = 0;
    for (const Vertex& v : m.vertices) {
        red += v.color == kRed;
        // The tint multiplies the part's own colour: (0, 0, 1) times 0.5 is (0, 0, 0.5), which is
        // exact in floating point, so == works. The box added before it keeps its red.
        tinted += v.color == Color(0, 0, 0.5f, 1);
    }
    // Six faces of four corners each, as faces with different normals do not share vertices.
    EXPECT_EQ(red, 24);
    EXPECT_EQ(tinted, static_cast<int>(part.vertices.size()));
    EXPECT_GT(m.version(), 1u);
    ASSERT_TRUE(m.coarse); // the sphere's coarse copy came along
    EXPECT_LT(m.coarse->triangleCount(), m.triangleCount());
}

// How far a convex mesh reaches along `direction`.
float reach(const Mesh& m, const Vec3& direction) {
    float most = -1e9f;
    for (const Vertex& v : m.vertices) most = std::max(most, glm::dot(v.position, direction));
    return most;
}

// The coarse copy's noted error bounds how far its outline really strays from the full mesh's
// (the renderer trusts it to stay under a pixel), and is not so loose that it never gets used.
TEST(MeshBuilder, CoarseErrorBoundsHowFarTheCoarseCopyStrays) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
    };
    const Case cases[] = {
        {"rounded box",
         [](MeshBuilder& b) {
             b.roundedBox({1, 0.6f, 0.8f}, 0.2f);
         }},
        {"sphere, 16 sides",
         [](MeshBuilder& b) {
             b.roundSegments = 16;
             b.sphere(0.5f);
         }},
        {"capsule", [](MeshBuilder& b) { b.capsule(0.3f, 1.2f); }},
        {"cylinder, 24 sides",
         [](MeshBuilder& b) {
             b.roundSegments = 24;
             b.cylinder(0.4f, 0.5f);
         }},
        {"scaled rounded box",
         [](MeshBuilder& b) {
             b.roundedBox({1, 1, 1}, 0.1f, {}, {.scale = {3, 1, 1}});
         }},
        {"appended sphere, scaled",
         [](MeshBuilder& b) { b.append(MeshBuilder{}.sphere(0.5f).build(), Placement{.scale = Vec3(2)}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.build(b);
        const Mesh m = b.build();
        ASSERT_TRUE(m.coarse);
        float strays = 0;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 80; ++j) {
                // The half step keeps theta off the poles, where all 80 values of phi would give
                // the same direction; the first theta is 180 x 0.5 / 40 = 2.25 degrees.
                const float theta = kPi * (static_cast<float>(i) + 0.5f) / 40,
                            phi = 2 * kPi * static_cast<float>(j) / 80;
                const Vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                // For convex shapes the largest difference in reach over all directions is the
                // largest distance between the two surfaces, so no vertices need to be paired up.
                strays = std::max(strays, std::abs(reach(m, d) - reach(*m.coarse, d)));
            }
        // With a coarseError of 0.01 the measured distance has to lie between 0.003 and 0.01011;
        // the small excess at the top absorbs rounding.
        EXPECT_LE(strays, m.coarseError * 1.01f + 1e-5f);
        EXPECT_GE(strays, m.coarseError * 0.3f);
    }
    // Nothing to stray from: a plain box has no coarse copy.
    EXPECT_FALSE(MeshBuilder{}.box({1, 1, 1}).build().coarse);
}

TEST(Mesh, BoundsFollowEditsOnceMarkedChanged) {
    Mesh m = MeshBuilder{}.box({1, 1, 1}).build();
    const auto version = m.version();
    // Read once before the edit, so that a remembered box would be out of date after the positions
    // double.
    EXPECT_NEAR(m.bounds().size().x, 1, 1e-5f);
    for (Vertex& v : m.vertices) v.position *= 2.0f;
    m.markChanged();
    EXPECT_GT(m.version(), version);
    EXPECT_NEAR(m.bounds().size().x, 2, 1e-5f);
}

TEST(Mesh, AFreedCpuCopyStillAnswersBoundsAndTrianglesUntilFilledAgain) {
    Mesh m = MeshBuilder{}.sphere(1.0f).build();
    ASSERT_TRUE(m.cpuCopyFreeable);
    ASSERT_NE(m.coarse, nullptr);
    EXPECT_TRUE(m.coarse->cpuCopyFreeable);
    EXPECT_FALSE(Mesh{}.cpuCopyFreeable) << "a mesh made by hand keeps its vertices";

    const std::size_t triangles = m.triangleCount();
    const Bounds bounds = m.bounds();
    m.freeCpuCopy();
    EXPECT_TRUE(m.cpuCopyFreed());
    // clear() would leave the capacity as it was, so zero here shows that the memory itself is
    // given back.
    EXPECT_EQ(m.vertices.capacity(), 0u);
    EXPECT_EQ(m.indices.capacity(), 0u);
    EXPECT_EQ(m.triangleCount(), triangles);
    EXPECT_FALSE(m.empty());
    EXPECT_EQ(m.bounds().min, bounds.min);
    EXPECT_EQ(m.bounds().max, bounds.max);

    const Mesh box = MeshBuilder{}.box({4, 4, 4}).build();
    m.vertices = box.vertices;
    m.indices = box.indices;
    // Both arrays are replaced before this call, so the new triangle count and bounds come from
    // one matching set. The box is 4 wide and the sphere was 2, which tells new answers from old.
    m.markChanged();
    EXPECT_FALSE(m.cpuCopyFreed());
    EXPECT_EQ(m.triangleCount(), box.triangleCount());
    EXPECT_NEAR(m.bounds().size().x, 4, 1e-5f);
}

} // namespace
} // namespace eng
