#pragma once
#include <memory>

#include "engine/core/Math.hpp"

namespace eng {
class Mesh;
}

namespace game {

// The house's furniture, built from code in the low-poly toy style. Every piece stands on its
// origin (y = 0 is the floor) and faces -Z, towards a camera at the front of the room.
class HouseModels {
public:
    using MeshPtr = std::shared_ptr<eng::Mesh>;

    // Wooden planks running along X; the top is at y = 0.
    static MeshPtr WoodFloor(eng::Vec2 size);
    // Square tiles for the washroom, a thin layer on top of the floor.
    static MeshPtr TileFloor(eng::Vec2 size);
    // A wall along X, centred on the origin: paint above, a panelled band below, a skirting board.
    static MeshPtr Wall(float length, float height);
    // The same wall with a doorway (a frame, no door) centred at `doorX` along it.
    static MeshPtr WallWithDoorway(float length, float height, float doorX, float doorWidth, float doorHeight);
    // An open door leaf, hinged on the left, for the back of a doorway.
    static MeshPtr DoorLeaf(float width, float height, eng::Color color);
    // What shows through a doorway: a lit garden or shop front.
    static MeshPtr Outdoors(eng::Vec2 size, eng::Color ground, eng::Color sky);
    // The hall beyond an inner doorway: a short corridor going away along +Z from its open end
    // at z = 0, with a floor, walls, a runner, a coat stand and a lit window at its far end.
    static MeshPtr Hall(eng::Vec2 size, float height);
    // The hall's outside (its roof, outer sides and far end), to be drawn in the backdrop's
    // colour so a camera looking over the room's wall sees nothing out there.
    static MeshPtr HallShell(eng::Vec2 size, float height, eng::Color color);
    static MeshPtr Window(float width, float height, eng::Color curtain);
    static MeshPtr PictureFrame(eng::Vec2 size, eng::Color frame, eng::Color picture);

    // A dog kennel with an arched door facing -Z, a cushion inside and a name plate.
    static MeshPtr Kennel(eng::Color walls, eng::Color roof, eng::Color cushion);
    static MeshPtr Sofa(eng::Color fabric);
    static MeshPtr CoffeeTable();
    static MeshPtr Rug(eng::Vec2 size, eng::Color field, eng::Color border);
    // A low cabinet with a television on it; the screen itself is TvScreen, drawn unlit.
    static MeshPtr TvStand();
    static MeshPtr TvScreen();
    // Belt along X, the console at +X.
    static MeshPtr Treadmill();
    // Long side along X, the tap at -X.
    static MeshPtr Bathtub();
    static MeshPtr Bowl(eng::Color bowl, eng::Color content, bool kibble);
    static MeshPtr FoodSack();
    static MeshPtr Plant();
    static MeshPtr FloorLamp();
    static MeshPtr Bookshelf();
    static MeshPtr TowelRack();
    static MeshPtr BathMat();
};

} // namespace game
