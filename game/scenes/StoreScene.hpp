#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_Store": a shop corner with a turning display stand; every good of the catalogue stands
// on it, one shown at a time, with the category tabs, the arrows and the buy or select panel.
void buildStoreScene(eng::World& world);

} // namespace game
