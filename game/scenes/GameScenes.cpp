#include "game/scenes/GameScenes.hpp"

#include "engine/core/World.hpp"
#include "game/content/Style.hpp"
#include "game/content/StyleSheetScene.hpp"
#include "game/scenes/LivingRoomScene.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/scenes/SplashScene.hpp"

namespace game {

void registerGameScenes(eng::World& world) {
    // The look every screen shares (icon atlas, widget and tween systems) comes first.
    style::install(world);
    world.scenes().add("Scene_StyleSheet", buildStyleSheetScene);
    world.scenes().add("Scene_Splash", buildSplashScene);
    world.scenes().add("Scene_Loading", buildMainMenuScene);
    world.scenes().add("Scene_LivingRoom", buildLivingRoomScene);
}

std::string firstSceneName() { return "Scene_Splash"; }

} // namespace game
