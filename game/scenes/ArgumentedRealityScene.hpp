#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_ArgumentedReality": the camera view. The current dog plays its idles in front of a
// painted garden, with a way back to the living room.
void buildArgumentedRealityScene(eng::World& world);

} // namespace game
