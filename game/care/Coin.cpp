/*
 * Pays for and hides a walk pickup when something on the "Player" layer enters it, using
 * CoinReward's static functions so that walk and room pickups pay by the same rules.
 */
#include "game/care/Coin.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/care/CoinReward.hpp"

namespace game {

void Coin::onTriggerEnter(eng::Collider& other) {
    // Only the dog collects, and only once: a hidden pickup is gone.
    if (!object().activeInHierarchy() || other.object().layer() != world().layers().index("Player")) return;
    CoinReward::Pay(type);
    CoinReward::Collected(object(), Effect, clip);
}

void Coin::onBecameVisible() {
    // An object already tweening is left alone, so spins don't stack; at 120 degrees per second
    // one turn takes 360 / 120 = 3 seconds.
    if (!eng::tween::isTweening(object()))
        spin_ = eng::tween::rotateBy(object(), {0, 360, 0}, 360 / spinDegreesPerSecond,
                                     {.ease = eng::Ease::Linear, .loop = eng::TweenLoop::Restart});
}

void Coin::onBecameInvisible() { spin_.kill(); }

} // namespace game
