#pragma once
#include <memory>

#include "engine/core/Math.hpp"

namespace eng {
class Mesh;
class Texture;
} // namespace eng

namespace game {

// The runner's course, built from code in the toy style. The dog runs along +Z; every piece
// stands on y = 0 (the road's surface) and, where it has a front, shows it to -Z, towards the
// oncoming dog. Lanes are 2.2 apart around x = 0 (2 apart on the narrow road).
class RunnerModels {
public:
    using MeshPtr = std::shared_ptr<eng::Mesh>;
    enum class Land { Town, Farm, Narrow };

    // A stretch of road `length` long centred on the origin: the lanes, their verges and the
    // ground out to the sides.
    static MeshPtr RoadSlice(Land land, float length);
    // A plank bridge over a river, `length` long; the water's surface is RiverSurface, drawn
    // apart so its ripples can flow.
    static MeshPtr BridgeSlice(float length);
    static MeshPtr RiverSurface(float length);
    // The river's ripples, one tile of them (4 x 4 units is a good size).
    static std::shared_ptr<eng::Texture> RiverRipples();
    // A cobbled lane with its three tracks 2 apart, between garden walls (the narrow road's
    // slice, as RoadSlice(Land::Narrow) gives it).
    static MeshPtr NarrowSlice(float length);

    // Roadside things, their fronts facing the road when turned by the caller.
    static MeshPtr House(eng::Color walls, eng::Color roof);
    static MeshPtr Shop(eng::Color awning);
    static MeshPtr Tree(float size);
    static MeshPtr LampPost();
    static MeshPtr Barn();
    static MeshPtr HayBale();
    static MeshPtr FieldFence(float length);

    // Lane obstacles.
    static MeshPtr Barrel();
    static MeshPtr FlowerPot();
    static MeshPtr Hurdle();  // low: jump it
    static MeshPtr HighBar(); // high: roll under it
    static MeshPtr Bus();     // 8 long, from z = 0 to 8
    static MeshPtr RoadWorks();
    static MeshPtr Car(eng::Color body); // nose to -Z
    static MeshPtr Cart();
    static MeshPtr Cow();
    static MeshPtr Sheep();
    static MeshPtr Pig();
    static MeshPtr Ramp(float length, float height); // rises along +Z from z = 0
    static MeshPtr JumpPad();
    static MeshPtr Trench(); // 3 long from z = 0, an open pit with a striped edge
    static MeshPtr Rocket(); // flying at head height, nose to -Z, its flame behind

    // Pickups and props.
    static MeshPtr Coin();
    static MeshPtr MagnetPickup();
    static MeshPtr MultiplierPickup();
    static MeshPtr ShoePickup();
    static MeshPtr JetpackPickup();
    static MeshPtr JetpackProp(); // worn on the dog's back
    static MeshPtr MagnetProp();
    static MeshPtr Shards(eng::Color color); // what a smashed barrel or pot leaves
};

} // namespace game
