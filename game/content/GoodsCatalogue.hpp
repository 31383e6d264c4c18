#pragma once
#include <array>

#include "engine/core/Math.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/content/ToyModels.hpp"

namespace game::GoodsCatalogue {

// What the goods store sells. The living room places the same names at the spots below, so a
// good bought in the store shows in the room on the way back.
struct Good {
    const char* name;
    int price;
    HouseModels::MeshPtr (*model)();
    eng::Vec3 roomSpot; // where it stands in the living room
    float roomYaw;
};

inline constexpr std::array<Good, 4> kToys{{
    {"Ball", 60, &ToyModels::Ball, {-0.9f, ToyModels::kBallRadius, 2.05f}, 0},
    {"Bone", 80, &ToyModels::Bone, {0.95f, 0, 2.2f}, 30},
    {"Rope", 100, &ToyModels::Rope, {-1.7f, 0, 1.6f}, -20},
    {"Plush", 150, &ToyModels::Plush, {2.35f, 0, 2.0f}, 200},
}};

inline HouseModels::MeshPtr blueArmchair() { return HouseModels::Sofa(style::palette::sky); }
inline HouseModels::MeshPtr bigPlant() { return HouseModels::Plant(); }
inline HouseModels::MeshPtr readingLamp() { return HouseModels::FloorLamp(); }

inline constexpr std::array<Good, 3> kDecorations{{
    {"BlueSofa", 300, &blueArmchair, {-3.2f, 0, -2.15f}, 0},
    {"BigPlant", 90, &bigPlant, {1.6f, 0, -2.35f}, 0},
    {"ReadingLamp", 120, &readingLamp, {-1.2f, 0, -2.4f}, 0},
}};

} // namespace game::GoodsCatalogue
