/*
 * Drains the bar of each active power-up during play and tells the dog to end the power-up when
 * its bar reaches 0. onStart reads the upgrade levels from the prefs once, and onUpdate passes
 * them with the frame time to Drain. Nothing moves until playerScript points at a dog.
 */
#include "game/runner/ProgressBar.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

eng::Ref<ProgressBar> ProgressBar::main;

void ProgressBar::onCreate() { main = this; }

void ProgressBar::onDestroy() {
    // Clears the shared handle only if it still points here, so a newer instance that has taken it
    // over stays registered.
    if (main == this) main = nullptr;
}

void ProgressBar::onStart() {
    eng::Prefs& prefs = world().prefs();
    MagnetValue = storedIngameValue(prefs, "MagnetCount_Ingame");
    MultiplerValue = storedIngameValue(prefs, "MultiplierCount_Ingame");
    JetpackValue = storedIngameValue(prefs, "FlyPower_Ingame");
    DoubleJumpValue = storedIngameValue(prefs, "JumpPower_Ingame");
}

void ProgressBar::SetPlayerScript(PlayerController* pc) { playerScript = pc; }

float ProgressBar::Drain(float fill, float dt, int level) {
    const int drainLevel = std::clamp(level, 1, 3);
    // Level 1 loses 0.06 a second and level 3 loses 0.02, so a full bar lasts about 17 or 50
    // seconds. The clamped level keeps the factor at 1 or more; a raw level 4 would make it 0 and
    // the bar would never empty.
    return std::clamp(fill + dt * static_cast<float>(4 - drainLevel) * -0.02f, 0.0f, 1.0f);
}

void ProgressBar::onUpdate() {
    eng::Time& time = world().time();
    if (time.timeScale() == 0) return;
    const GameController* game = GameController::Static.get();
    if (!game || game->currentGameState != RunnerGameState::Playing) return;
    PlayerController* pc = playerScript.get();
    if (!pc) return;
    const float dt = time.delta();
    // Drains one bar; true when it ran dry this frame.
    auto drain = [dt](const eng::Ref<eng::UiProgressBar>& bar, int level) {
        eng::UiProgressBar* b = bar.get();
        if (!b) return false;
        b->value = Drain(b->value, dt, level);
        // The exact comparison works because Drain clamps the fill to 0.
        return b->value == 0;
    };
    // The flag is tested first, so the bar of an inactive power-up keeps its fill.
    if (pc->isMagnetIndicator && drain(magnetProgressBar, MagnetValue)) pc->switchOffMagnet();
    if (pc->isMultiplierIndicator && drain(multiplierProgressBar, MultiplerValue)) pc->switchOffMultiplier();
    if (pc->isFlyModeIndicator && drain(flyModeProgressBar, JetpackValue)) pc->JetPackPowerReset();
    if (pc->isJumpModeIndicator && drain(jumpModeProgressbar, DoubleJumpValue)) pc->PowerJumpReset();
}

} // namespace game
