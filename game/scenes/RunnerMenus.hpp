#pragma once
#include <vector>

#include "engine/core/Ref.hpp"

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class Ace_IngameUiControl;
class MainMenuScreens;

// The runner's menu layer on `root`: the main menu, the dog roster, the upgrade store, the
// missions, settings, worlds and exit panels, and the runner's coin label. `dogs` are the runner
// dogs, which the roster shows one at a time.
MainMenuScreens& buildRunnerMenus(eng::World& world, eng::Object& root, Ace_IngameUiControl& hud,
                                  const std::vector<eng::Ref<eng::Object>>& dogs);

} // namespace game
