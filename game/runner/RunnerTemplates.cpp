/*
 * Builds the templates the runner's course is made from: road pieces, lane objects, groups of
 * them, pickups, coin trails, animals, traffic and shards. RunnerTemplates::of makes one set per
 * world on first use, and the constructor builds all of it in one go out of small helpers: box
 * adds a collider, look adds a bent visual, and buildLaneObject joins the two by kind. Colliders
 * and visuals sit on separate objects, because the visuals bend with the world and the colliders
 * do not. Finished templates are registered with add, so that get can find them by object name,
 * while folder returns the groups.
 */
#include "game/runner/RunnerTemplates.hpp"

#include <cmath>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/content/RunnerModels.hpp"
#include "game/frame/AnimatedUVs.hpp"
#include "game/runner/BridgeController.hpp"
#include "game/runner/CoinRandomActivation.hpp"
#include "game/runner/ColliderWindow.hpp"
#include "game/runner/CurveBend.hpp"
#include "game/runner/Destroy.hpp"
#include "game/runner/Destroyer.hpp"
#include "game/runner/DoubleJumpMover.hpp"
#include "game/runner/ObjectGroupCreator.hpp"
#include "game/runner/ObstacleMoving.hpp"
#include "game/runner/ObstacleMoving_Cart.hpp"
#include "game/runner/RandomObjectEnabler.hpp"
#include "game/runner/RandomObstacles.hpp"
#include "game/runner/RandomPowerUpSelect.hpp"
#include "game/runner/RocketMoving.hpp"
#include "game/runner/coinControl.hpp"
#include "game/runner/groundDestroyer.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;
using eng::World;
using MeshPtr = RunnerModels::MeshPtr;
using Land = RunnerModels::Land;

// A piece is six slices long, 6 x 10 = 60, and roadPiece counts on this: change one length and the
// slice count there must follow.
constexpr float kPieceLength = 60;
constexpr float kSliceLength = 10;

// The look of a course object: bent by the curved world, never carrying colliders.
Object& look(World& world, Object& parent, MeshPtr mesh, Vec3 at = {}, float yaw = 0, const char* name = "Visual") {
    Object& o = world.createObject(name, &parent);
    o.transform().localPosition = at;
    // The yaw turns only the visual, so a model can be turned round without touching the collider
    // or the movement of its parent.
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    o.addComponent<CurveBend>();
    return o;
}

// The centre is relative to the object's origin, which stands on the road for most lane objects; a
// box that rests on the road therefore has its centre at half its height.
eng::BoxCollider& box(Object& o, Vec3 size, Vec3 center, bool trigger = false) {
    auto& b = o.addComponent<eng::BoxCollider>();
    b.size = size;
    b.center = center;
    b.isTrigger = trigger;
    return b;
}

// A road piece: the ground's collider, six bent slices and roadside things, some shown.
Object& roadPiece(World& world, const std::string& name, Land land, int dressing, bool bridge = false) {
    Object& piece = world.createTemplate(name);
    piece.addComponent<groundDestroyer>();
    piece.addComponent<ColliderWindow>().halfLength = kPieceLength * 0.5f;
    // The box is 1 thick with its centre at -0.5, so its top is at y = 0, the height the lane
    // objects stand on. The narrow road is 6.4 wide and the others 8.4.
    box(piece, {land == Land::Narrow ? 6.4f : 8.4f, 1, kPieceLength}, {0, -0.5f, 0});
    auto& enabler = piece.addComponent<RandomObjectEnabler>();
    // One mesh is shared by the six slices of the piece.
    const MeshPtr slice =
        bridge ? RunnerModels::BridgeSlice(kSliceLength) : RunnerModels::RoadSlice(land, kSliceLength);
    const auto ripples = bridge ? RunnerModels::RiverRipples() : nullptr;
    const Color walls[] = {Color::rgb(0xFCEFD9), Color::rgb(0xF7D6C4), Color::rgb(0xD9ECF2), Color::rgb(0xFFF1B8)};
    const Color roofs[] = {Color::rgb(0xE4622F), Color::rgb(0x2A9D8F), Color::rgb(0x4A90C8), Color::rgb(0x9B6FD1)};
    for (int i = 0; i < 6; ++i) {
        // The piece is centred on its origin, so the slice centres run from -25 through -15, -5, 5
        // and 15 to 25.
        const float z = -kPieceLength * 0.5f + kSliceLength * (static_cast<float>(i) + 0.5f);
        Object& s = look(world, piece, slice, {0, 0, z}, 0, "Slice");
        if (bridge) {
            // The river flows across under the planks, the same on every slice and piece.
            Object& river = world.createObject("River", &s);
            eng::Material water;
            water.texture = ripples;
            // Along the slice the texture repeats once every 4 units, 10 / 4 = 2.5 times.
            water.textureScale = {12, kSliceLength / 4};
            river.addComponent<eng::MeshRenderer>(RunnerModels::RiverSurface(kSliceLength), water).castShadows = false;
            river.addComponent<AnimatedUVs>().scrollSpeed = 0.25f;
            // A bridge slice gets no roadside things, so the enabler's list stays empty on a
            // bridge.
            continue;
        }
        for (float side : {-1.0f, 1.0f}) {
            // k counts the places along the piece, left then right, and dressing shifts the count
            // so that pieces of the same land differ. In town, slice 1 on the right gives k = 3
            // with dressing 0, a house, and k = 4 with dressing 1, a shop.
            const int k = i * 2 + (side > 0 ? 1 : 0) + dressing;
            Object* thing = nullptr;
            if (land != Land::Farm) {
                if (k % 3 == 0) {
                    thing = &world.createObject("House", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::House(walls[k % 4], roofs[(k / 2) % 4]));
                    thing->transform().localPosition = {side * 11.0f, 0.1f, 0};
                } else if (k % 3 == 1) {
                    thing = &world.createObject("Shop", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::Shop(roofs[k % 4]));
                    thing->transform().localPosition = {side * 11.0f, 0.1f, 0};
                } else {
                    thing = &world.createObject("Tree", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::Tree(1.0f + 0.1f * static_cast<float>(k % 3)));
                    thing->transform().localPosition = {side * 9.0f, 0.1f, 0};
                }
                // The two sides turn opposite ways, -90 on the right and 90 on the left, so the
                // buildings face each other across the road.
                thing->transform().setLocalEulerAngles({0, side * -90, 0});
                // Lamps stand on slices 0, 2 and 4 and are not given to the enabler, so it does
                // not choose among them.
                if (i % 2 == 0) {
                    Object& lamp = world.createObject("Lamp", &s);
                    lamp.addComponent<eng::MeshRenderer>(RunnerModels::LampPost());
                    lamp.transform().localPosition = {side * 4.8f, 0.1f, 0};
                    lamp.transform().setLocalEulerAngles({0, side > 0 ? 0.0f : 180.0f, 0});
                }
            } else {
                // With an even dressing the left side has even k and takes barns and hay bales in
                // turn, while the right side has odd k and gets only trees. An odd dressing swaps
                // the sides.
                if (k % 4 == 0) {
                    thing = &world.createObject("Barn", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::Barn());
                    thing->transform().localPosition = {side * 14.0f, 0, 0};
                    thing->transform().setLocalEulerAngles({0, side * -90, 0});
                } else if (k % 4 == 2) {
                    thing = &world.createObject("HayBale", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::HayBale());
                    thing->transform().localPosition = {side * 7.5f, 0, 2};
                } else {
                    thing = &world.createObject("Tree", &s);
                    thing->addComponent<eng::MeshRenderer>(RunnerModels::Tree(1.2f));
                    thing->transform().localPosition = {side * 10.0f, 0, -2};
                }
                // The fence stands on both sides of every farm slice and stays off the enabler's
                // list, so the field's edge has no gaps.
                Object& fence = world.createObject("Fence", &s);
                fence.addComponent<eng::MeshRenderer>(RunnerModels::FieldFence(kSliceLength));
                fence.transform().localPosition = {side * 5.0f, 0, 0};
            }
            enabler.objects.emplace_back(thing);
        }
    }
    // Six slices with two sides list twelve things, so two of them are left out by this count.
    enabler.NumOfEnableObjs = 10;
    if (bridge) {
        // Anything of the course that would stand on the planks is taken away.
        Object& keeper = world.createObject("BridgeKeeper", &piece);
        // The trigger covers the whole deck, 60 long and from the planks up to 3 high.
        box(keeper, {8.4f, 3, kPieceLength}, {0, 1.5f, 0}, true);
        keeper.addComponent<BridgeController>();
        keeper.setLayer(eng::Layers::kIgnoreRaycast);
    }
    return piece;
}

// A lane object is a template of its own, or is built into a piece of the narrow road.
Object& laneObject(World& world, const std::string& name, const char* tag, Object* parent = nullptr) {
    Object& o = parent ? world.createObject(name, parent) : world.createTemplate(name);
    o.setTag(tag);
    return o;
}

// A coin is three objects deep. The outer one has the tag and the trigger, the middle one bends
// with the world and draws nothing itself, and the inner one holds the mesh and is what
// coinControl is given as coinTrans. The mesh can thus turn without turning the trigger or
// upsetting the bend.
Object& coin(World& world, Object& parent, Vec3 at) {
    Object& c = world.createObject("Coin", &parent);
    c.setTag("Coin");
    c.transform().localPosition = at;
    box(c, {0.9f, 0.9f, 0.9f}, {}, true);
    Object& v = look(world, c, nullptr);
    v.getComponent<eng::MeshRenderer>()->mesh.reset();
    Object& spin = world.createObject("Spin", &v);
    // Being static, the mesh is made at the first coin and shared by the coins after it.
    static const MeshPtr kCoin = RunnerModels::Coin();
    spin.addComponent<eng::MeshRenderer>(kCoin);
    c.addComponent<coinControl>().coinTrans = &spin;
    return c;
}

// Rows and offsets go together by index: each row names the kinds to lay, and the offset beside it
// holds their z shifts, so both lists must have the same length. The group itself holds only this
// plan and the End marker; the lane objects are not built here.
Object& group(World& world, const std::string& name, bool randomized, std::vector<eng::Vec4> rows,
              std::vector<Vec3> offsets) {
    Object& g = world.createTemplate(name);
    // The same tag as the obstacle lot of a narrow piece, so that both kinds of road are cleared
    // alike.
    g.setTag("Destroy");
    g.addComponent<ColliderWindow>();
    Object& end = world.createObject("End", &g);
    end.transform().localPosition = {0, 0, 10};
    auto& creator = g.addComponent<ObjectGroupCreator>();
    creator.isRandomized = randomized;
    creator.Objects = std::move(rows);
    creator.offSetZ = std::move(offsets);
    creator.End = &end;
    return g;
}

// The trigger is centred on the origin, so a pickup has to be placed above the road: at 1.2, as
// narrowPiece does, the 1.6 high box reaches from 0.4 to 2.0. Destroyer sits on the visual and not
// on the tagged object.
Object& pickup(World& world, const std::string& name, const char* tag, MeshPtr mesh, Object* parent = nullptr) {
    Object& p = laneObject(world, name, tag, parent);
    box(p, {1.4f, 1.6f, 1.4f}, {}, true);
    look(world, p, std::move(mesh)).addComponent<Destroyer>();
    return p;
}

using Lane = RunnerTemplates::Lane;

// One lane object of the course, by kind; a template when there is no parent.
Object& buildLaneObject(World& world, Lane kind, Object* parent) {
    // Binds the world and the parent, so the cases below read the same whether they build a
    // template or a part of a narrow piece.
    const auto make = [&](const char* name, const char* tag) -> Object& {
        return laneObject(world, name, tag, parent);
    };
    switch (kind) {
    case Lane::Barrel: {
        Object& o = make("Pf_Barrel", "Barrel");
        // Barrels and pots are triggers, so the dog runs through them; the hurdle, bar and wall
        // below have solid boxes.
        box(o, {1.0f, 1.2f, 1.0f}, {0, 0.6f, 0}, true);
        o.addComponent<RandomPowerUpSelect>();
        look(world, o, RunnerModels::Barrel());
        return o;
    }
    case Lane::Pot: {
        Object& o = make("Pf_Pot", "Pots");
        box(o, {1.1f, 1.3f, 1.1f}, {0, 0.65f, 0}, true);
        o.addComponent<RandomPowerUpSelect>();
        look(world, o, RunnerModels::FlowerPot());
        return o;
    }
    case Lane::Hurdle: {
        Object& o = make("Pf_Hurdle", "Obstacle");
        box(o, {1.8f, 0.9f, 0.3f}, {0, 0.45f, 0});
        look(world, o, RunnerModels::Hurdle());
        return o;
    }
    case Lane::HighBar: {
        Object& o = make("Pf_HighBar", "Obstacle");
        // The bar spans 1.1 to 1.7 in height, which leaves 1.1 free underneath for a rolling dog.
        box(o, {1.8f, 0.6f, 0.3f}, {0, 1.4f, 0});
        look(world, o, RunnerModels::HighBar());
        return o;
    }
    case Lane::BlockerBus: {
        // The bus's body is deadly; its roof is a place to run on.
        Object& o = make("Pf_BlockerBus", "");
        // The tag is on the body alone. The root and the roof stay without "Obstacle", so that
        // landing on top does not count as hitting the bus.
        Object& body = world.createObject("Body", &o);
        body.setTag("Obstacle");
        // The body reaches from 0 to 2.5 in height and the roof box from there to 2.9. Both start
        // at the origin and run 8 forward, so a bus laid at z = -26 ends at -18.
        box(body, {2.0f, 2.5f, 8.0f}, {0, 1.25f, 4});
        Object& roof = world.createObject("Roof", &o);
        box(roof, {2.0f, 0.4f, 8.0f}, {0, 2.7f, 4});
        look(world, o, RunnerModels::Bus());
        return o;
    }
    case Lane::BlockerWall: {
        Object& o = make("Pf_BlockerWall", "Obstacle");
        box(o, {1.9f, 2.4f, 0.5f}, {0, 1.2f, 0});
        look(world, o, RunnerModels::RoadWorks());
        return o;
    }
    case Lane::Car: {
        Object& o = make("Pf_Car", "Car");
        box(o, {1.8f, 1.8f, 3.6f}, {0, 0.9f, 0});
        look(world, o, RunnerModels::Car(Color::rgb(0xF0525A)));
        o.addComponent<ObstacleMoving>();
        return o;
    }
    case Lane::Animal: {
        Object& o = make("Pf_Animal", "");
        o.addComponent<RandomObstacles>().tag0 = 2;
        return o;
    }
    case Lane::CoinRow: {
        Object& o = make("Pf_CoinRow", "");
        auto& row = o.addComponent<CoinRandomActivation>();
        // The coins stand at z 0, 2, 4, 6 and 8 from the row's origin and 1 above the road, so a
        // row takes up 8 of the course ahead of where it is laid.
        for (int i = 0; i < 5; ++i) row.coins.emplace_back(&coin(world, o, {0, 1.0f, 2.0f * static_cast<float>(i)}));
        return o;
    }
    case Lane::JumpPad: {
        Object& o = make("Pf_JumpPad", "Undefined");
        box(o, {1.6f, 0.6f, 1.6f}, {0, 0.3f, 0}, true);
        o.addComponent<DoubleJumpMover>();
        look(world, o, RunnerModels::JumpPad());
        return o;
    }
    case Lane::Ramp: {
        // A ramp up onto a deck with coins along it; only the ramp's foot is in the way.
        constexpr float kRun = 8, kRise = 2.6f;
        Object& o = make("Pf_Ramp", "");
        Object& slope = world.createObject("Slope", &o);
        // The factor turns radians into degrees: a rise of 2.6 over 8 gives about 18. The minus
        // sign below lifts the far end.
        const float angle = std::atan2(kRise, kRun) * 57.29578f;
        // The slope turns about its middle, so it sits halfway along and halfway up. The 0.1 taken
        // off is half its thickness, which brings the upper face, not the centre, close to the
        // ramp's line.
        slope.transform().localPosition = {0, kRise * 0.5f - 0.1f, kRun * 0.5f};
        slope.transform().setLocalEulerAngles({-angle, 0, 0});
        // The box is as long as the slanted side, the root of 64 + 6.76 or about 8.41; the flat
        // length of 8 would leave a gap at the ends.
        box(slope, {1.9f, 0.2f, std::sqrt(kRun * kRun + kRise * kRise)}, {});
        Object& deck = world.createObject("Deck", &o);
        // The deck's top is at 2.6, level with the end of the slope, and it runs from z = 8 to 16.
        box(deck, {1.9f, 0.3f, 8}, {0, kRise - 0.15f, kRun + 4});
        Object& front = world.createObject("DeckFront", &o);
        front.setTag("Obstacle");
        // The front is 2.0 high and the deck's underside is at 2.3, so a dog up on the deck does
        // not touch this deadly box, while one that comes in below is stopped at z = 8.5.
        box(front, {1.7f, kRise - 0.6f, 0.3f}, {0, (kRise - 0.6f) * 0.5f, kRun + 0.5f});
        // These lie at z 9, 11, 13 and 15, at 3.6 high, which is 1 above the deck just as a coin
        // row is 1 above the road.
        for (int i = 0; i < 4; ++i) coin(world, o, {0, kRise + 1.0f, kRun + 1.0f + 2.0f * static_cast<float>(i)});
        look(world, o, RunnerModels::Ramp(kRun, kRise));
        return o;
    }
    case Lane::Trench: {
        // An open trench across the lane: a gap in the road to jump.
        Object& o = make("Pf_Trench", "NoRoad");
        // The box is flat and reaches from -0.02 to 0.08, a little above the road's top at 0, so a
        // dog on the ground meets "NoRoad" and not the road beneath. It takes up 3 units of the
        // lane from its origin on.
        box(o, {1.9f, 0.1f, 3.0f}, {0, 0.03f, 1.5f});
        look(world, o, RunnerModels::Trench());
        return o;
    }
    case Lane::Traffic: {
        // Street traffic that waits out of sight, then rushes at the dog.
        Object& o = make("Pf_Traffic", "");
        // Traffic and Animal are both bare placeholders with RandomObstacles; apart from the name
        // only tag0 sets them apart, 0 here and 2 for animals.
        o.addComponent<RandomObstacles>().tag0 = 0;
        return o;
    }
    case Lane::Rocket: {
        // A rocket at head height that flies at the dog while it is in view: roll under it.
        Object& o = make("Pf_Rocket", "Attacker");
        // The box spans 1.1 to 1.7 in height, the same band as the high bar, so the same roll
        // clears both.
        box(o, {0.9f, 0.6f, 2.6f}, {0, 1.4f, 0.2f});
        look(world, o, RunnerModels::Rocket());
        o.addComponent<RocketMoving>();
        return o;
    }
    case Lane::Empty:
    case Lane::kLaneCount: break;
    }
    // A kind with no object of its own still gives a bare object, so the returned reference is
    // valid for every kind.
    return make("Pf_Empty", "");
}

// What the narrow road's pieces are laid with, by hand: a lane object or a power-up, its lane
// (0 to 2, left to right) and its z along the piece (-30 to 30).
struct Laid {
    // Not read when powerUp is set; such entries give Empty to fill the place.
    Lane kind;
    int lane;
    float z;
    const char* powerUp = nullptr; // a power-up's tag in place of a lane object
};

// Indexed by Laid::lane without a range check, so a lane outside 0 to 2 must not be written into
// the lists below.
constexpr float kNarrowLanes[] = {-2, 0, 2};

// A piece of the narrow road. Its obstacles are one clearable lot ("Destroy"), as a group is on
// the other roads, so a continue or a flight clears them and never the road under the dog.
Object& narrowPiece(World& world, const std::string& name, int dressing, const std::vector<Laid>& things) {
    Object& piece = roadPiece(world, name, Land::Narrow, dressing);
    Object& lot = world.createObject("Obstacles", &piece);
    lot.setTag("Destroy");
    for (const Laid& t : things) {
        Object* o = nullptr;
        if (t.powerUp) {
            const std::string tag = t.powerUp;
            // Any tag other than "Magnet" and "Multiplier" gets the shoe, which suits "JumpMode";
            // a further power-up needs a branch of its own here.
            const MeshPtr mesh = tag == "Magnet"       ? RunnerModels::MagnetPickup()
                                 : tag == "Multiplier" ? RunnerModels::MultiplierPickup()
                                                       : RunnerModels::ShoePickup();
            o = &pickup(world, "Pf_" + tag, t.powerUp, mesh, &lot);
        } else {
            o = &buildLaneObject(world, t.kind, &lot);
        }
        // Lane objects lie at height 0, since their own boxes carry the height above the road,
        // while a pickup's box is centred on its origin and has to be lifted.
        o->transform().localPosition = {kNarrowLanes[t.lane], t.powerUp ? 1.2f : 0.0f, t.z};
    }
    return piece;
}
} // namespace

RunnerTemplates& RunnerTemplates::of(World& world) {
    // Everything is built in the first call for a world, and later calls return the same set from
    // the world's services.
    if (auto* t = world.service<RunnerTemplates>()) return *t;
    return world.provide(std::make_shared<RunnerTemplates>(world));
}

void RunnerTemplates::add(Object& t) { all_.emplace_back(&t); }

// Searches in the order of registering and gives the first match, so of two templates with one
// name the later is never found. Templates that are gone are skipped, and an unknown name gives
// null.
Object* RunnerTemplates::get(std::string_view name) const {
    for (const auto& t : all_)
        if (t && t->name() == name) return t.get();
    return nullptr;
}

std::vector<Object*> RunnerTemplates::folder(std::string_view name) const {
    std::vector<Object*> out;
    // An unknown folder gives an empty list, the same as a folder whose templates are all gone.
    if (auto it = folders_.find(name); it != folders_.end())
        for (const auto& t : it->second)
            if (t) out.push_back(t.get());
    return out;
}

RunnerTemplates::RunnerTemplates(World& world) {
    // Road pieces. The farm's bridge comes last: it is the piece the fallback never uses.
    for (int i = 0; i < 3; ++i)
        townPieces.emplace_back(
            &roadPiece(world, "Pf_RoadTown_" + std::string(1, static_cast<char>('A' + i)), Land::Town, i));
    for (int i = 0; i < 2; ++i)
        farmPieces.emplace_back(
            &roadPiece(world, "Pf_RoadFarm_" + std::string(1, static_cast<char>('A' + i)), Land::Farm, i));
    // The dressing of 0 has no effect here, because a bridge slice skips the roadside things.
    farmPieces.emplace_back(&roadPiece(world, "Pf_RoadFarm_Bridge", Land::Farm, 0, true));

    // The narrow road of start world 1: the same course every time. The rockets fly back at the
    // dog from the moment they are in view, so the outer lanes of the piece before them are open.
    using L = Lane;
    narrowPieces.emplace_back(&narrowPiece(world, "Pf_Narrow_Start", 0, {{L::CoinRow, 1, 12}}));
    // The ramp starts at -28, so its deck spans z -20 to -12 in lane 2 and ends just before the
    // hurdles at -10 in the other two lanes. At 14 the bars close all three lanes, so there the
    // dog has to roll.
    narrowPieces.emplace_back(&narrowPiece(world, "Pf_Narrow_Hurdles", 1,
                                           {{L::CoinRow, 1, -24},
                                            {L::Ramp, 2, -28},
                                            {L::Hurdle, 0, -10},
                                            {L::Hurdle, 1, -10},
                                            {L::Pot, 2, 0},
                                            {L::HighBar, 0, 14},
                                            {L::HighBar, 1, 14},
                                            {L::HighBar, 2, 14},
                                            {L::CoinRow, 0, 20},
                                            {L::Empty, 2, 24, "Magnet"}}));
    // The way through changes lane: at -20 only the middle is open, then at -6 the trench and the
    // wall close the middle and the right, and the coins from -4 to 4 lead along the left.
    narrowPieces.emplace_back(&narrowPiece(world, "Pf_Narrow_Walls", 2,
                                           {{L::CoinRow, 1, -28},
                                            {L::BlockerWall, 0, -20},
                                            {L::BlockerWall, 2, -20},
                                            {L::Trench, 1, -6},
                                            {L::BlockerWall, 2, -6},
                                            {L::CoinRow, 0, -4},
                                            {L::Barrel, 0, 16},
                                            {L::Pot, 2, 16},
                                            {L::Hurdle, 1, 24}}));
    // The bus fills the middle from -26 to -18, and the coin rows on both sides cover the same
    // stretch, so whichever lane the dog takes past it pays.
    narrowPieces.emplace_back(&narrowPiece(world, "Pf_Narrow_Bus", 0,
                                           {{L::CoinRow, 0, -26},
                                            {L::BlockerBus, 1, -26},
                                            {L::CoinRow, 2, -26},
                                            {L::Hurdle, 1, 10},
                                            {L::Empty, 0, 2, "JumpMode"}}));
    narrowPieces.emplace_back(&narrowPiece(world, "Pf_Narrow_Rockets", 1,
                                           {{L::CoinRow, 1, -20},
                                            {L::Barrel, 1, 4},
                                            {L::Rocket, 0, 10},
                                            {L::Rocket, 2, 26},
                                            {L::Empty, 1, 20, "Multiplier"}}));

    // Animals and traffic for the placeholders.
    const std::pair<const char*, MeshPtr> animals[] = {
        {"Pf_Cow", RunnerModels::Cow()}, {"Pf_Sheep", RunnerModels::Sheep()}, {"Pf_Pig", RunnerModels::Pig()}};
    for (const auto& [name, mesh] : animals) {
        Object& a = laneObject(world, name, "Animals");
        // The three animals share one box whatever their model.
        box(a, {1.2f, 1.6f, 2.2f}, {0, 0.8f, 0});
        look(world, a, mesh);
        farmAnimals.emplace_back(&a);
    }
    {
        Object& cart = laneObject(world, "Pf_Cart", "Car");
        box(cart, {1.9f, 1.8f, 2.7f}, {0, 0.9f, 0});
        // The half turn applies to the visual alone; the root that ObstacleMoving_Cart sits on
        // keeps its heading.
        look(world, cart, RunnerModels::Cart(), {}, 180);
        cart.addComponent<ObstacleMoving_Cart>();
        streetTraffic.emplace_back(&cart);
    }

    // Lane objects, in the container's order.
    laneObjects.resize(kLaneCount);
    // A kind is the index of its object here, so the list has to follow the order of the Lane
    // values. Slots before Barrel stay null, which is why the registering at the end tests each
    // entry.
    for (int kind = Barrel; kind < kLaneCount; ++kind)
        laneObjects[static_cast<std::size_t>(kind)] = &buildLaneObject(world, static_cast<Lane>(kind), nullptr);

    // Groups: some laid out by hand, some drawn at random.
    using V4 = eng::Vec4;
    auto& groups = folders_["EndTest"];
    // Each group goes into the folder and is registered by name at once, so the loop at the end
    // leaves the groups out.
    const auto addGroup = [&](const std::string& name, bool randomized, std::vector<V4> rows, std::vector<Vec3> z) {
        Object& g = group(world, name, randomized, std::move(rows), std::move(z));
        groups.emplace_back(&g);
        add(g);
    };
    // A random group brings only zeros; what it fixes is the number of rows, two here and three in
    // the next.
    addGroup("Group_Random2", true, {V4(0, 0, 0, 0), V4(0, 0, 0, 0)}, {Vec3(0), Vec3(0)});
    addGroup("Group_Random3", true, {V4(0, 0, 0, 0), V4(0, 0, 0, 0), V4(0, 0, 0, 0)}, {Vec3(0), Vec3(0), Vec3(0)});
    // Hurdles stand across all three lanes at 0, and the outer lanes have coins 10 further on, a
    // reward after the jump.
    addGroup("Group_Hurdles", false, {V4(Hurdle, Hurdle, Hurdle, 0), V4(CoinRow, 0, CoinRow, 0)}, {Vec3(0), Vec3(10)});
    addGroup("Group_BusLine", false, {V4(BlockerBus, CoinRow, BlockerBus, 0)}, {Vec3(0, 1, 0)});
    addGroup("Group_BarsAndBarrels", false, {V4(HighBar, Barrel, HighBar, 0), V4(Pot, 0, Pot, 0)},
             {Vec3(0), Vec3(12, 0, 12)});
    addGroup("Group_RampOverWall", false, {V4(Ramp, BlockerWall, CoinRow, 0)}, {Vec3(0, 10, 2)});
    // The ramp's deck spans z 8 to 16 in its lane, so it carries the dog past the wall that stands
    // at 10 in the next lane.
    addGroup("Group_PadAndCar", false, {V4(JumpPad, 0, Car, 0), V4(0, Hurdle, 0, 0)}, {Vec3(0, 0, 4), Vec3(0, 14, 0)});
    addGroup("Group_Traffic", false, {V4(Car, 0, Car, 0), V4(0, Car, 0, 0)}, {Vec3(0), Vec3(0, 22, 0)});
    addGroup("Group_Herd", false, {V4(Animal, CoinRow, Animal, 0), V4(0, Animal, 0, 0)}, {Vec3(0), Vec3(0, 14, 0)});
    // The first row leaves no lane open on the ground, with two trenches to jump and a wall, and
    // the barrel follows 8 further on in the first lane.
    addGroup("Group_Roadworks", false, {V4(Trench, Trench, BlockerWall, 0), V4(Barrel, 0, 0, 0)},
             {Vec3(0, 0, 0), Vec3(8, 0, 0)});
    addGroup("Group_HayCart", false, {V4(0, Traffic, 0, 0), V4(CoinRow, 0, CoinRow, 0)}, {Vec3(0, 30, 0), Vec3(0)});
    addGroup("Group_RoadClosed", false, {V4(BlockerBus, BlockerWall, BlockerBus, 0)}, {Vec3(0, 4, 0)});
    addGroup("Group_Rockets", false, {V4(Rocket, CoinRow, 0, 0), V4(0, Rocket, Barrel, 0)},
             {Vec3(0, 0, 0), Vec3(0, 18, 6)});

    // Pickups that run the power-ups.
    powerUps.emplace_back(&pickup(world, "Pf_Magnet", "Magnet", RunnerModels::MagnetPickup()));
    powerUps.emplace_back(&pickup(world, "Pf_Multiplier", "Multiplier", RunnerModels::MultiplierPickup()));
    // The object's name and its tag differ here and for the jetpack: get looks for "Pf_JumpShoe",
    // while the object carries the tag "JumpMode".
    powerUps.emplace_back(&pickup(world, "Pf_JumpShoe", "JumpMode", RunnerModels::ShoePickup()));
    powerUps.emplace_back(&pickup(world, "Pf_Jetpack", "FlyMode", RunnerModels::JetpackPickup()));

    // Coin trails high over the road for the jetpack flight, each 80 long. The trail row is laid
    // at the coin height of the course (20); the coins hang down to the flying height (14).
    const float lanes[] = {-2.2f, 0, 2.2f};
    // Each number is an index into lanes for one 10 long step of the trail. The first pattern, for
    // example, starts on the left, crosses the middle at step 2, keeps right for two steps and
    // comes back.
    const int patterns[4][8] = {
        {0, 0, 1, 2, 2, 1, 0, 0}, {2, 2, 2, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 2, 0, 2, 0, 2, 0, 2}};
    for (int p = 0; p < 4; ++p) {
        Object& row = world.createTemplate("FlyCoins_" + std::to_string(p));
        // Each step lays two coins 4 apart, at 10i and 10i + 4: z 0 and 4, then 10 and 14, up to
        // 70 and 74. That leaves 6 before the next trail's first coin at 80.
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 2; ++k)
                coin(world, row,
                     {lanes[patterns[p][i]], -6.0f, 10.0f * static_cast<float>(i) + 4.0f * static_cast<float>(k)});
        flyCoinRows.emplace_back(&row);
    }

    // What a smashed barrel or pot leaves for a second.
    const std::pair<eng::Ref<Object>*, Color> shards[] = {{&brokenBarrel, Color::rgb(0xB7794A)},
                                                          {&brokenPot, Color::rgb(0xD9774B)}};
    for (const auto& [slot, color] : shards) {
        Object& d = world.createTemplate(slot == &brokenBarrel ? "Pf_BrokenBarrel" : "Pf_BrokenPot");
        d.addComponent<Destroy>().time = 1;
        look(world, d, RunnerModels::Shards(color));
        *slot = &d;
    }

    for (auto* list :
         {&townPieces, &farmPieces, &narrowPieces, &laneObjects, &powerUps, &flyCoinRows, &farmAnimals, &streetTraffic})
        for (const auto& t : *list)
            if (t) add(*t);
    // These two are single references in no list, and the loop above has just filled both.
    add(*brokenBarrel);
    add(*brokenPot);
}

} // namespace game
