#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_OutDoor": the walk through town. A park cut in two by a street, a ring road round it
// with crossings and pavements, houses beyond, cars and a bus on the road graph, a plane
// overhead; the walked dog, the camera behind it, and the walk's controls.
void buildOutDoorScene(eng::World& world);

} // namespace game
