/*
 * Maps scene names to the functions that build them, after installing the shared style. A scene is
 * reached by its exact name, so these strings are the link between the code that asks for a scene
 * and its builder.
 */
#include "game/scenes/GameScenes.hpp"

#include "engine/core/World.hpp"
#include "game/content/Style.hpp"
#include "game/content/StyleSheetScene.hpp"
#include "game/scenes/ArgumentedRealityScene.hpp"
#include "game/scenes/DrawLineScene.hpp"
#include "game/scenes/Game2048Scene.hpp"
#include "game/scenes/GameBreakScene.hpp"
#include "game/scenes/GameMathScene.hpp"
#include "game/scenes/GameMemoryScene.hpp"
#include "game/scenes/GameMusicScene.hpp"
#include "game/scenes/GamePianoScene.hpp"
#include "game/scenes/GameZigzagScene.hpp"
#include "game/scenes/LittleGameSelectorScene.hpp"
#include "game/scenes/LivingRoomScene.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/scenes/OutDoorScene.hpp"
#include "game/scenes/RunnerScene.hpp"
#include "game/scenes/SplashScene.hpp"
#include "game/scenes/StoreScene.hpp"
#include "game/scenes/TalkingScene.hpp"

namespace game {

void registerGameScenes(eng::World& world) {
    // The look every screen shares (icon atlas, widget and tween systems) comes first.
    style::install(world);
    // The builders are passed as functions and not called, so registering creates no scene objects
    // at this point.
    world.scenes().add("Scene_StyleSheet", buildStyleSheetScene);
    world.scenes().add("Scene_Splash", buildSplashScene);
    // This name goes with the main menu's builder, so look scenes up here and not by the builder's
    // name.
    world.scenes().add("Scene_Loading", buildMainMenuScene);
    world.scenes().add("Scene_LivingRoom", buildLivingRoomScene);
    world.scenes().add("GameMemory", buildGameMemoryScene);
    world.scenes().add("GameMath", buildGameMathScene);
    world.scenes().add("Scene_Store", buildStoreScene);
    world.scenes().add("LittleGameSelector", buildLittleGameSelectorScene);
    world.scenes().add("Game2048", buildGame2048Scene);
    world.scenes().add("GameDrawLine", buildDrawLineScene);
    world.scenes().add("GameBreak", buildGameBreakScene);
    world.scenes().add("GameMusic", buildGameMusicScene);
    world.scenes().add("GamePiano", buildGamePianoScene);
    world.scenes().add("GameZigzag", buildGameZigzagScene);
    world.scenes().add("Scene_Runner", buildRunnerScene);
    world.scenes().add("Scene_OutDoor", buildOutDoorScene);
    world.scenes().add("Scene_ArgumentedReality", buildArgumentedRealityScene);
    world.scenes().add("Scene_Talking", buildTalkingScene);
}

// Has to match a name registered above, letter for letter, or the game has no scene to start with.
std::string firstSceneName() { return "Scene_Splash"; }

} // namespace game
