#include "game/runner/RandomPowerUpSelect.hpp"

#include "engine/core/World.hpp"
#include "game/runner/GameController.hpp"

namespace game {

namespace {
const eng::StaticReset resetPlaced{[] { RandomPowerUpSelect::placed = 0; }};
} // namespace

void RandomPowerUpSelect::onEnable() {
    GameController* game = GameController::Static.get();
    if (!game || game->currentGameState != RunnerGameState::Playing) return;
    if (++placed % kEvery != 0 || game->powerUps.empty()) return;
    const auto& pick =
        game->powerUps[static_cast<std::size_t>(world().random().range(0, static_cast<int>(game->powerUps.size())))];
    if (!pick) return;
    // A copy of its own, so the pooled power-ups of the course keep their own lifetimes.
    eng::Object& copy = world().instantiate(*pick, transform().position() + eng::Vec3(0, 1, 0), eng::Quat(1, 0, 0, 0));
    world().destroy(copy, kPowerUpSeconds);
    eng::Prefs& prefs = world().prefs();
    prefs.setInt("brokenCount", prefs.getInt("brokenCount", 0) + 1);
}

} // namespace game
