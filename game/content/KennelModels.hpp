#pragma once
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"

namespace eng {
class Mesh;
class SpriteAtlas;
} // namespace eng

namespace game {

// The kennel in the pieces a player can redecorate, built from code like the house's furniture.
// The kennel stands on its origin with its door facing -Z; the painted surfaces (walls, floor,
// rug, door leaves) are modelled in light greys so their material's colour gives the variant.
class KennelModels {
public:
    using MeshPtr = std::shared_ptr<eng::Mesh>;
    static constexpr int kVariants = 3;

    static constexpr float kWidth = 0.92f;
    static constexpr float kDepth = 0.86f;
    static constexpr float kDoorWidth = 0.5f;
    static constexpr float kFrontZ = -kDepth * 0.5f;

    // What never changes: the roof in the dog's colour, the corner posts, the trim and the name plate.
    static MeshPtr Frame(eng::Color roof);
    static MeshPtr Walls();
    // The floor inside and the porch in front of the door.
    static MeshPtr Floor();
    static MeshPtr Rug();
    // One door leaf, hinged on its outer edge at the origin; the left one reaches along +X.
    static MeshPtr DoorLeaf(bool left);
    static MeshPtr FoodBowl(int variant);
    static MeshPtr WaterBowl(int variant);
    static MeshPtr Bed(int variant);

    // The colour of variant v of a kind (1 floor, 2 rug, 3 door, 4 food bowl, 5 water bowl,
    // 6 bed, 7 wall), shared by the model and its picture in the decoration panel.
    static eng::Color VariantColor(int kindnum, int variant);
    static eng::Material SurfaceMaterial(int kindnum, int variant);

    // The panel's pictures: "goudiban_1".."qiangzhi_3" and the page markers "ExKindA".."ExKindC".
    static void addIconsTo(eng::SpriteAtlas& atlas);
};

} // namespace game
