#include "game/minigames/zigzag/ZIRLoadLevel.hpp"

#include "engine/core/World.hpp"

namespace game {

void ZIRLoadLevel::LoadLevel(const std::string& levelName) { world().loadScene(levelName); }

void ZIRLoadLevel::RestartLevel() { world().loadScene(world().activeSceneName()); }

void ZIRLoadLevel::OpenURL(const std::string& urlName) {
    // No raw address is opened from here: the game's links go through its checked link service.
    world().log().info("Zigzag: links are opened from the more-apps page, not from here (" + urlName + ")");
}

} // namespace game
