#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_Loading", the main menu: three of the game's dogs at home beside a card with the
// game's name and the play, dog shop and settings buttons.
void buildMainMenuScene(eng::World& world);

} // namespace game
