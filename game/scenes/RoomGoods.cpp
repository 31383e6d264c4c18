/*
 * Puts the catalogue's goods into the living room in two passes, the toys under one root and the
 * house pieces under another. A toy starts above its resting spot and gets the components that
 * drop it there and let it be nudged, while a piece is placed directly. Names and prices come from
 * the same catalogue entry as the model.
 */
#include "game/scenes/RoomGoods.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "game/care/Toy.hpp"
#include "game/care/ToyMove.hpp"
#include "game/care/ToyNudge.hpp"
#include "game/content/GoodsCatalogue.hpp"
#include "game/content/SynthBank.hpp"
#include "game/house/Decoration.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
constexpr float kDropHeight = 0.6f; // toys fall onto the floor when the room opens
constexpr float kToyScale = 1.8f;   // a little larger than life, so they read from the overview
} // namespace

void buildRoomGoods(eng::World& world) {
    const int toyLayer = world.layers().index("Toy");
    eng::Object& toys = world.createObject("Toys");
    for (const GoodsCatalogue::Good& good : GoodsCatalogue::kToys) {
        const bool round = std::string(good.name) == "Ball";
        // Only the height is scaled: a toy grown 1.8 times needs its origin higher to rest on the
        // floor, but keeps its place in the room. A y of 0.1 becomes 0.18, so the toy starts at
        // 0.78.
        const eng::Vec3 spot{good.roomSpot.x, good.roomSpot.y * kToyScale, good.roomSpot.z};
        eng::Object& o =
            staging::piece(world, good.name, good.model(),
                           {.at = spot + eng::Vec3{0, kDropHeight, 0}, .yaw = good.roomYaw, .parent = &toys});
        o.transform().localScale = eng::Vec3{kToyScale};
        o.setLayerRecursively(toyLayer);
        auto& toy = o.addComponent<Toy>();
        toy.ToyName = good.name;
        toy.ToyPrice = good.price;
        toy._isselect = true; // the room always puts out the toys the player owns
        toy._clip = SynthBank::of(world).clip("click");
        toy._ani = &o;
        auto& drop = o.addComponent<ToyMove>();
        drop.character = &o;
        drop.floorPosition = spot;
        auto& nudge = o.addComponent<ToyNudge>();
        // The radius takes the same scale as the model, so it fits the ball on show. Other toys
        // get 0.
        nudge.rollRadius = round ? ToyModels::kBallRadius * kToyScale : 0;
    }
    eng::Object& pieces = world.createObject("HousePieces");
    for (const GoodsCatalogue::Good& good : GoodsCatalogue::kDecorations) {
        eng::Object& o = staging::piece(world, good.name, good.model(),
                                        {.at = good.roomSpot, .yaw = good.roomYaw, .parent = &pieces});
        auto& piece = o.addComponent<Decoration>();
        piece.DecorationName = good.name;
        piece.DecorationPrice = good.price;
        piece._isselect = true;
    }
}

} // namespace game
