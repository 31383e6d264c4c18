#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace eng {

// Where a part goes inside the mesh being built: scale, then rotate (Euler degrees), then move.
struct Placement {
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};
    Mat4 matrix() const;
};

// Builds low-poly, flat-shaded meshes from simple parts, so a dog or a sofa is a few lines:
//
//   auto sofa = eng::MeshBuilder{}
//       .roundedBox({2.0f, 0.5f, 0.9f}, 0.12f, kSofaRed, {.position = {0, 0.35f, 0}})
//       .roundedBox({2.0f, 0.6f, 0.25f}, 0.1f, kSofaRed, {.position = {0, 0.8f, 0.35f}})
//       .cylinder(0.05f, 0.2f, kWood, {.position = {0.9f, 0.1f, 0.35f}})
//       .buildShared();
//
// Every shape is centred on its placement's origin; round shapes stand along Y. Each facet gets
// its own normal (flat shading) and the part's colour as vertex colour. Alongside, the builder
// makes the mesh's coarse copy (Mesh::coarse): rounded boxes as boxes, round shapes with eight
// sides, and notes how far it strays from the full mesh (Mesh::coarseError). The coarse copy has
// a coarse copy of its own, the tiny one, for things small on screen: round shapes with
// six sides and one step from pole to waist.
class MeshBuilder {
public:
    int roundSegments = 12; // sides around round shapes; rings follow from it
    int cornerSegments = 2; // steps across each rounded edge of a rounded box

    MeshBuilder& box(Vec3 size, Color color = {}, const Placement& at = {});
    // An unrotated box from its lowest corner `min`, the way floors, slabs and planks are measured.
    MeshBuilder& slab(Vec3 min, Vec3 size, Color color) { return box(size, color, {.position = min + size * 0.5f}); }
    MeshBuilder& roundedBox(Vec3 size, float radius, Color color = {}, const Placement& at = {});
    MeshBuilder& sphere(float radius, Color color = {}, const Placement& at = {});
    // Total height, caps included (a height below 2 x radius gives a sphere).
    MeshBuilder& capsule(float radius, float height, Color color = {}, const Placement& at = {});
    MeshBuilder& cylinder(float radius, float height, Color color = {}, const Placement& at = {});
    // Base at -height/2, tip at +height/2.
    MeshBuilder& cone(float radius, float height, Color color = {}, const Placement& at = {});
    // Flat rectangle in XZ facing +Y, split into subdivisions x subdivisions cells.
    MeshBuilder& plane(Vec2 size, Color color = {}, const Placement& at = {}, int subdivisions = 1);
    // Rectangle in XY facing -Z, i.e. towards a camera that looks along +Z.
    MeshBuilder& quad(Vec2 size, Color color = {}, const Placement& at = {});
    // Copies a finished mesh in, vertex colours multiplied by tint.
    MeshBuilder& append(const Mesh& mesh, const Placement& at = {}, Color tint = {});
    MeshBuilder& append(const Mesh& mesh, const Mat4& at, Color tint = {});

    Mesh build() const;
    std::shared_ptr<Mesh> buildShared() const;
    std::size_t vertexCount() const { return mesh_.vertices.size(); }

private:
    // A triangle or a quad (four corners in order); a quad's two triangles share one normal.
    struct Facet {
        int corners = 3;
        Vec3 p[4];
        Vec2 uv[4];
    };
    static void addFlat(Mesh& mesh, const std::vector<Facet>& facets, Color color, const Mat4& at);
    static std::vector<Facet> latheFacets(const std::vector<Vec2>& profile, int sides);
    static std::vector<Facet> roundedBoxFacets(Vec3 size, float radius, int segments);
    static std::vector<Vec2> capsuleProfile(float radius, float height, int ringsPerHalf);

    // Notes how far a part's coarse copy strays, before the part's placement scales it.
    void strays(float distance, const Mat4& at);

    Mesh mesh_;
    Mesh coarse_;
    Mesh tiny_;
    float coarseError_ = 0;
};

} // namespace eng
