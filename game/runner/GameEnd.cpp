/*
 * Settles a finished run, then plays the result out on screen. onStart reads the HUD's counts,
 * pays the coins, stores a new best distance and hides the buttons. From then on onUpdate takes
 * currentState through 1, 0, 2, 3 and 4, in that order: distance, coins, best score, buttons,
 * rest.
 */
#include "game/runner/GameEnd.hpp"

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/runner/AceEvents.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/RunnerSoundController.hpp"

namespace game {

namespace {
std::string rounded(float v) { return std::to_string(std::lround(v)); }
} // namespace

void GameEnd::onCreate() { bind("RemoveDestroyObjects", &GameEnd::RemoveDestroyObjects); }

void GameEnd::onStart() {
    const Ace_IngameUiControl* hud = Ace_IngameUiControl::Static.get();
    // Without a HUD the run counts as 0 coins and 0 distance.
    const int coins = hud ? hud->inGameCoinCount : 0;
    const float distance = hud ? hud->inGameDistance : 0;
    // The run's only payout: this screen starts once per run.
    toreachCoins = static_cast<float>(coins);
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(coins);
    toreachDistance = distance;

    eng::Prefs& prefs = world().prefs();
    const float best = prefs.getFloat("BestDistance", 0);
    toreachBestScore = static_cast<float>(std::lround(best));
    // Compared before the new value is stored, or no run could ever beat the best. A run that only
    // equals it is no new best.
    const bool newBest = distance > best;
    eng::ifLive(newBestScore_Image, [newBest](eng::Object& o) { o.setActive(newBest); });
    if (newBest) prefs.setFloat("BestDistance", distance);
    eng::setText(bestScore, rounded(prefs.getFloat("BestDistance", 0)));
    AceEvents::silentScoreUpload.raise();

    world().log().info("Run over: " + std::to_string(coins) + " coins paid, " + rounded(distance) + " run");
    eng::ifLive(buttonGroup, [](eng::Object& o) { o.setActive(false); });
    eng::setText(finalCoins, "0");
    eng::setText(finalScore, "0");
    valueForCoins = valueForDistance = 0;
    currentState = 1;
    invoke("RemoveDestroyObjects", 1);
}

void GameEnd::onUpdate() {
    switch (currentState) {
    case 1:
        // Each frame closes a fifth of the gap, whatever the frame's length: towards 100 the count
        // goes 20, 36, 48.8. The steps keep shrinking, so once less than 1 is left the target
        // itself is written and the state moves on.
        valueForDistance += (toreachDistance - valueForDistance) * 0.2f;
        runnerSound("fenshu");
        eng::setText(finalScore, rounded(valueForDistance));
        diff = std::abs(toreachDistance - valueForDistance);
        if (diff < 1) {
            eng::setText(finalScore, rounded(toreachDistance)); // the count lands on the HUD's distance
            currentState = 0;
        }
        break;
    case 0:
        // Starts only after the distance has landed, and eases in the same way.
        valueForCoins += (toreachCoins - valueForCoins) * 0.2f;
        eng::setText(finalCoins, rounded(valueForCoins));
        diff = std::abs(toreachCoins - valueForCoins);
        if (diff < 1) {
            eng::setText(finalCoins, rounded(toreachCoins));
            currentState = 2;
        }
        break;
    case 2:
        eng::setText(bestScore, rounded(world().prefs().getFloat("BestDistance", 0)));
        currentState = 3;
        break;
    case 3:
        eng::ifLive(buttonGroup, [](eng::Object& o) { o.setActive(true); });
        currentState = 4;
        break;
    default: break;
    }
}

void GameEnd::RemoveDestroyObjects() {
    for (eng::Object* o : world().findAllWithTag("Destroy")) ObjectPoolManager::Unspawn(*o);
}

} // namespace game
