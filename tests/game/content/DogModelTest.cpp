#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/MeshRenderer.hpp"
#include "game/content/DogModel.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

using eng::Color;

std::tuple<int, int, int> bytes(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

// The colours a part shows: each vertex's colour, or the colour its renderer gives the swatch
// key the vertex is painted in.
std::set<std::tuple<int, int, int>> shownColours(const eng::MeshRenderer& r) {
    std::set<std::tuple<int, int, int>> shown;
    for (const eng::Vertex& v : r.mesh->vertices) {
        Color c = v.color;
        for (int k = 0; k < eng::Material::kSwatches; ++k)
            if (bytes(c) == bytes(eng::Material::swatch(k))) c = r.material.swatches[static_cast<std::size_t>(k)];
        shown.insert(bytes(c));
    }
    return shown;
}

struct EightDogs {
    eng::test::TestWorld w;
    std::vector<eng::Object*> dogs;
    EightDogs() {
        for (int i = 0; i < DogModel::kLookCount; ++i) {
            eng::Object& dog = w->createObject("Dog" + std::string(1, static_cast<char>('A' + i)));
            DogModel::Build(w.world(), dog, i);
            dogs.push_back(&dog);
        }
    }
    const eng::MeshRenderer& part(int dog, const char* path) {
        return *dogs[static_cast<std::size_t>(dog)]
                    ->findChild(std::string("Model/") + path)
                    ->getComponent<eng::MeshRenderer>();
    }
};

// Dogs whose neck, ears or tail have the same shape share that mesh (one instanced draw for all
// of them); each still shows its own colours there.
TEST(DogModel, PartsOfTheSameShapeShareOneMeshAndKeepEachDogsColours) {
    EightDogs d;
    std::set<const eng::Mesh*> necks, ears, tails;
    for (int i = 0; i < DogModel::kLookCount; ++i) {
        necks.insert(d.part(i, "Neck").mesh.get());
        ears.insert(d.part(i, "Head/EarL").mesh.get());
        ears.insert(d.part(i, "Head/EarR").mesh.get());
        tails.insert(d.part(i, "Tail").mesh.get());
    }
    EXPECT_EQ(necks.size(), 1u);
    EXPECT_EQ(ears.size(), 8u);                                // four kinds of ears, left and right
    EXPECT_EQ(tails.size(), 4u);                               // four kinds of tails
    EXPECT_NE(d.part(0, "Head").mesh, d.part(1, "Head").mesh); // heads differ in shape

    const auto rgb = [](unsigned hex) { return bytes(Color::rgb(hex)); };
    struct Case {
        int dog;
        const char* part;
        std::set<std::tuple<int, int, int>> colours;
    };
    const Case cases[] = {
        {1, "Neck", {rgb(0xF6F2EA), rgb(0x2A9D8F), rgb(0xF6B93B)}}, // DogB: coat, its collar, the tag
        {7, "Neck", {rgb(0x302A2A), rgb(0xF6B93B)}},                // DogH: a collar the colour of the tag
        {1, "Head/EarL", {rgb(0x2E2A2B)}},                          // spotted: ears in the marking colour
        {2, "Head/EarR", {rgb(0x7D8A99), rgb(0xF2B4A6)}},           // DogC: coat and the inner ear
        {0, "Tail", {rgb(0xE3A857), rgb(0xF7E1B5)}},                // DogA: a cream tip
        {4, "Tail", {rgb(0x7A4B33)}},                               // DogE: coat to the tip
    };
    for (const Case& c : cases) EXPECT_EQ(shownColours(d.part(c.dog, c.part)), c.colours) << c.dog << " " << c.part;
}

} // namespace
} // namespace game
