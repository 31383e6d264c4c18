#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {

constexpr int kCoarseSides = 8; // sides of round shapes in the coarse copy
constexpr int kTinySides = 6;   // ... and in the tiny one, with a single step from pole to waist

// Vertices are shared only when position, normal and uv match exactly (a quad shares its
// corners; neighbouring facets keep their own normals).
struct VertexKey {
    float v[8];
    friend bool operator==(const VertexKey& a, const VertexKey& b) { return std::memcmp(a.v, b.v, sizeof a.v) == 0; }
};
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (float f : k.v) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return h;
    }
};

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Positions along one axis of a rounded box face: the rounded zones get equal angle steps.
std::vector<float> roundedSamples(float half, float radius, int segments) {
    if (radius <= 0) return {-half, half};
    const float inner = half - radius;
    std::vector<float> s;
    for (int k = segments; k >= 1; --k)
        s.push_back(-(inner + radius * std::tan(kPi / 4 * static_cast<float>(k) / static_cast<float>(segments))));
    s.push_back(-inner);
    if (inner > 0) s.push_back(inner);
    for (int k = 1; k <= segments; ++k)
        s.push_back(inner + radius * std::tan(kPi / 4 * static_cast<float>(k) / static_cast<float>(segments)));
    return s;
}

void appendMesh(Mesh& to, const Mesh& from, const Mat4& at, const Color& tint) {
    const auto base = static_cast<std::uint32_t>(to.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
    for (const Vertex& v : from.vertices) {
        Vertex out = v;
        out.position = Vec3(at * Vec4(v.position, 1.0f));
        const Vec3 n = normalMatrix * v.normal;
        out.normal = glm::length(n) > 0 ? glm::normalize(n) : v.normal;
        out.color = multiply(v.color, tint);
        to.vertices.push_back(out);
    }
    const bool mirrored = glm::determinant(glm::mat3(at)) < 0;
    for (std::size_t i = 0; i + 2 < from.indices.size(); i += 3) {
        to.indices.push_back(base + from.indices[i]);
        to.indices.push_back(base + from.indices[mirrored ? i + 2 : i + 1]);
        to.indices.push_back(base + from.indices[mirrored ? i + 1 : i + 2]);
    }
    to.markChanged();
}

} // namespace

Mat4 Placement::matrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = m * glm::mat4_cast(quatFromEuler(rotation));
    return glm::scale(m, scale);
}

void MeshBuilder::addFlat(Mesh& mesh, const std::vector<Facet>& facets, Color color, const Mat4& at) {
    const bool mirrored = glm::determinant(glm::mat3(at)) < 0;
    // The vertices this call made, by key, in an open-addressed table of indices into the mesh
    // (0: empty): building a room makes tens of thousands, and a node per vertex showed.
    thread_local std::vector<std::uint32_t> table;
    std::size_t capacity = 16;
    while (capacity < facets.size() * 8) capacity *= 2;
    table.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    auto vertex = [&](const Vec3& p, const Vec3& n, const Vec2& uv) {
        const VertexKey key{{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}};
        for (std::size_t slot = VertexKeyHash{}(key)&mask;; slot = (slot + 1) & mask) {
            if (table[slot] == 0) {
                mesh.vertices.push_back({p, n, color, uv});
                table[slot] = static_cast<std::uint32_t>(mesh.vertices.size());
                return table[slot] - 1;
            }
            const Vertex& v = mesh.vertices[table[slot] - 1];
            const VertexKey there{
                {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y}};
            if (there == key) return table[slot] - 1;
        }
    };
    for (const Facet& f : facets) {
        // Drop corners that coincide with the previous one (poles, fully rounded edges).
        Vec3 p[4];
        Vec2 uv[4];
        int n = 0;
        for (int i = 0; i < f.corners; ++i) {
            const Vec3 q = Vec3(at * Vec4(f.p[i], 1.0f));
            if (n > 0 && glm::length(q - p[n - 1]) < 1e-7f) continue;
            p[n] = q;
            uv[n++] = f.uv[i];
        }
        if (n > 2 && glm::length(p[n - 1] - p[0]) < 1e-7f) --n;
        if (n < 3) continue;
        if (mirrored) {
            std::reverse(p + 1, p + n);
            std::reverse(uv + 1, uv + n);
        }
        const Vec3 cross = n == 4 ? glm::cross(p[2] - p[0], p[3] - p[1]) : glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::length(cross) < 1e-12f) continue;
        const Vec3 normal = glm::normalize(cross);
        std::uint32_t idx[4];
        for (int i = 0; i < n; ++i) idx[i] = vertex(p[i], normal, uv[i]);
        mesh.indices.insert(mesh.indices.end(), {idx[0], idx[1], idx[2]});
        if (n == 4) mesh.indices.insert(mesh.indices.end(), {idx[0], idx[2], idx[3]});
    }
    mesh.markChanged();
}

// Revolves a profile of (radius, y) points, listed from top to bottom, around the Y axis.
// A zero radius at either end closes the shape at a pole.
std::vector<MeshBuilder::Facet> MeshBuilder::latheFacets(const std::vector<Vec2>& profile, int sides) {
    sides = std::max(3, sides);
    std::vector<float> cosines(static_cast<std::size_t>(sides)), sines(static_cast<std::size_t>(sides));
    for (int j = 0; j < sides; ++j) {
        const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
        cosines[static_cast<std::size_t>(j)] = std::cos(a);
        sines[static_cast<std::size_t>(j)] = std::sin(a);
    }
    auto point = [&](std::size_t ring, int side) {
        const auto s = static_cast<std::size_t>(side % sides);
        return Vec3(profile[ring].x * cosines[s], profile[ring].y, profile[ring].x * sines[s]);
    };
    const float rings = static_cast<float>(profile.size() - 1);
    std::vector<Facet> facets;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < sides; ++j) {
            const float u0 = static_cast<float>(j) / static_cast<float>(sides),
                        u1 = static_cast<float>(j + 1) / static_cast<float>(sides);
            const float v0 = static_cast<float>(i) / rings, v1 = static_cast<float>(i + 1) / rings;
            // Along the sides, then down the profile: cross(side step, down step) points outwards.
            facets.push_back({4,
                              {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)},
                              {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}});
        }
    return facets;
}

std::vector<MeshBuilder::Facet> MeshBuilder::roundedBoxFacets(Vec3 size, float radius, int segments) {
    const Vec3 half = glm::abs(size) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(r);
    const std::vector<float> samples[3] = {roundedSamples(half.x, r, segments), roundedSamples(half.y, r, segments),
                                           roundedSamples(half.z, r, segments)};
    auto shape = [&](Vec3 p) {
        const Vec3 c = glm::clamp(p, -inner, inner);
        const Vec3 d = p - c;
        const float len = glm::length(d);
        return len > 0 ? c + d * (r / len) : c;
    };
    std::vector<Facet> facets;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // cross(e[axis+1], e[axis+2]) = e[axis]; swapping them faces the negative side.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (sign < 0) std::swap(u, v);
            const auto& su = samples[u];
            const auto& sv = samples[v];
            auto corner = [&](std::size_t i, std::size_t j) {
                Vec3 p;
                p[axis] = static_cast<float>(sign) * half[axis];
                p[u] = su[i];
                p[v] = sv[j];
                return shape(p);
            };
            auto uvOf = [&](std::size_t i, std::size_t j) {
                return Vec2((su[i] + half[u]) / (2 * half[u] + 1e-9f), (sv[j] + half[v]) / (2 * half[v] + 1e-9f));
            };
            for (std::size_t i = 0; i + 1 < su.size(); ++i)
                for (std::size_t j = 0; j + 1 < sv.size(); ++j)
                    facets.push_back({4,
                                      {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)},
                                      {uvOf(i, j), uvOf(i + 1, j), uvOf(i + 1, j + 1), uvOf(i, j + 1)}});
        }
    return facets;
}

std::vector<Vec2> MeshBuilder::capsuleProfile(float radius, float height, int ringsPerHalf) {
    const float halfStraight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec2> profile;
    for (int k = 0; k <= ringsPerHalf; ++k) {
        const float phi = kPi / 2 * static_cast<float>(k) / static_cast<float>(ringsPerHalf);
        profile.push_back({radius * std::sin(phi), halfStraight + radius * std::cos(phi)});
    }
    for (int k = halfStraight > 0 ? 0 : 1; k <= ringsPerHalf; ++k) {
        const float phi = kPi / 2 + kPi / 2 * static_cast<float>(k) / static_cast<float>(ringsPerHalf);
        profile.push_back({radius * std::sin(phi), -halfStraight + radius * std::cos(phi)});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    return profile;
}

namespace {

// The most a placement stretches any length.
float largestScale(const Mat4& at) {
    return std::max({glm::length(Vec3(at[0])), glm::length(Vec3(at[1])), glm::length(Vec3(at[2]))});
}

// How far a round surface of `radius` drawn with `sides` around and `ringSides` along (as a full
// circle would have them; 0 for straight sides) can fall inside the true one: at the middle of a
// facet, half a step away both ways. The finer mesh lies between the two.
float roundError(float radius, int sides, int ringSides) {
    const float along = ringSides > 0 ? std::cos(kPi / static_cast<float>(ringSides)) : 1.0f;
    return radius * (1.0f - std::cos(kPi / static_cast<float>(sides)) * along);
}

} // namespace

void MeshBuilder::strays(float distance, const Mat4& at) {
    coarseError_ = std::max(coarseError_, distance * largestScale(at));
}

MeshBuilder& MeshBuilder::box(Vec3 size, Color color, const Placement& at) { return roundedBox(size, 0.0f, color, at); }

MeshBuilder& MeshBuilder::roundedBox(Vec3 size, float radius, Color color, const Placement& at) {
    addFlat(mesh_, roundedBoxFacets(size, radius, std::max(1, cornerSegments)), color, at.matrix());
    addFlat(coarse_, roundedBoxFacets(size, 0.0f, 1), color, at.matrix());
    addFlat(tiny_, roundedBoxFacets(size, 0.0f, 1), color, at.matrix());
    // The sharp corner stands out from the rounded one by this much.
    strays(radius * (std::sqrt(3.0f) - 1.0f), at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::sphere(float radius, Color color, const Placement& at) {
    return capsule(radius, 0.0f, color, at);
}

MeshBuilder& MeshBuilder::capsule(float radius, float height, Color color, const Placement& at) {
    addFlat(mesh_, latheFacets(capsuleProfile(radius, height, std::max(2, roundSegments / 4)), roundSegments), color,
            at.matrix());
    addFlat(coarse_, latheFacets(capsuleProfile(radius, height, 2), std::min(roundSegments, kCoarseSides)), color,
            at.matrix());
    addFlat(tiny_, latheFacets(capsuleProfile(radius, height, 1), std::min(roundSegments, kTinySides)), color,
            at.matrix());
    // Along the caps a quarter turn has `rings` steps; two in the coarse copy.
    const int rings = std::max(2, roundSegments / 4);
    if (roundSegments > kCoarseSides || rings > 2) strays(roundError(radius, kCoarseSides, 8), at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(float radius, float height, Color color, const Placement& at) {
    const float h = height * 0.5f;
    const std::vector<Vec2> profile{{0, h}, {radius, h}, {radius, -h}, {0, -h}};
    addFlat(mesh_, latheFacets(profile, roundSegments), color, at.matrix());
    addFlat(coarse_, latheFacets(profile, std::min(roundSegments, kCoarseSides)), color, at.matrix());
    addFlat(tiny_, latheFacets(profile, std::min(roundSegments, kTinySides)), color, at.matrix());
    if (roundSegments > kCoarseSides) strays(roundError(radius, kCoarseSides, 0), at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::cone(float radius, float height, Color color, const Placement& at) {
    const float h = height * 0.5f;
    const std::vector<Vec2> profile{{0, h}, {radius, -h}, {0, -h}};
    addFlat(mesh_, latheFacets(profile, roundSegments), color, at.matrix());
    addFlat(coarse_, latheFacets(profile, std::min(roundSegments, kCoarseSides)), color, at.matrix());
    addFlat(tiny_, latheFacets(profile, std::min(roundSegments, kTinySides)), color, at.matrix());
    if (roundSegments > kCoarseSides) strays(roundError(radius, kCoarseSides, 0), at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::plane(Vec2 size, Color color, const Placement& at, int subdivisions) {
    const int n = std::max(1, subdivisions);
    std::vector<Facet> facets;
    auto p = [&](int i, int j) {
        return Vec3((static_cast<float>(i) / static_cast<float>(n) - 0.5f) * size.x, 0,
                    (static_cast<float>(j) / static_cast<float>(n) - 0.5f) * size.y);
    };
    auto uv = [&](int i, int j) {
        return Vec2(static_cast<float>(i) / static_cast<float>(n), static_cast<float>(j) / static_cast<float>(n));
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            // +Z then +X: cross(z, x) = +y.
            facets.push_back({4,
                              {p(i, j), p(i, j + 1), p(i + 1, j + 1), p(i + 1, j)},
                              {uv(i, j), uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j)}});
    addFlat(mesh_, facets, color, at.matrix());
    addFlat(coarse_, facets, color, at.matrix());
    addFlat(tiny_, facets, color, at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::quad(Vec2 size, Color color, const Placement& at) {
    const Vec2 h = size * 0.5f;
    // +Y then +X: cross(y, x) = -z. Texture v runs down the image, so the top edge has v = 0.
    const std::vector<Facet> facets{
        {4, {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}}};
    addFlat(mesh_, facets, color, at.matrix());
    addFlat(coarse_, facets, color, at.matrix());
    addFlat(tiny_, facets, color, at.matrix());
    return *this;
}

MeshBuilder& MeshBuilder::append(const Mesh& mesh, const Placement& at, Color tint) {
    return append(mesh, at.matrix(), tint);
}

MeshBuilder& MeshBuilder::append(const Mesh& mesh, const Mat4& at, Color tint) {
    appendMesh(mesh_, mesh, at, tint);
    appendMesh(coarse_, mesh.coarse ? *mesh.coarse : mesh, at, tint);
    const Mesh* tiny = mesh.coarse ? (mesh.coarse->coarse ? mesh.coarse->coarse.get() : mesh.coarse.get()) : &mesh;
    appendMesh(tiny_, *tiny, at, tint);
    if (mesh.coarse) strays(mesh.coarseError, at);
    return *this;
}

Mesh MeshBuilder::build() const {
    Mesh out = mesh_;
    out.cpuCopyFreeable = true;
    // Worth a separate draw only when it saves a good share of the triangles.
    if (coarse_.triangleCount() * 4 < mesh_.triangleCount() * 3) {
        auto coarse = std::make_shared<Mesh>(coarse_);
        coarse->cpuCopyFreeable = true;
        // The coarse copy has its own: the tiny one, for things small on screen.
        if (tiny_.triangleCount() * 4 < coarse_.triangleCount() * 3) {
            auto tiny = std::make_shared<Mesh>(tiny_);
            tiny->cpuCopyFreeable = true;
            coarse->coarse = std::move(tiny);
        }
        out.coarse = std::move(coarse);
        out.coarseError = coarseError_;
    }
    return out;
}

std::shared_ptr<Mesh> MeshBuilder::buildShared() const { return std::make_shared<Mesh>(build()); }

} // namespace eng
