#pragma once
#include <string>

namespace eng {
class World;
}

namespace game {

class SceneController;

// The loading panel every scene change shows: an object "SceneController" whose child "Camera"
// holds the panel's canvas over everything else; the panel (the game's paw, a bar, the
// percentage and a tip) is hidden until a change starts.
SceneController& buildLoadingPanel(eng::World& world);

// What every scene that changes scenes needs: the ad service (the first copy stays for the
// whole run, later ones remove themselves), the loading panel and the back button, which
// leads to backScene where the back button leads anywhere.
void buildSceneFlow(eng::World& world, const std::string& backScene = "Scene_LivingRoom");

} // namespace game
