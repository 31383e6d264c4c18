#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_Runner": the endless run with the living room's current dog.
void buildRunnerScene(eng::World& world);

} // namespace game
