/*
 * Hands the effect template to the pool at start, if one is set.
 */
#include "game/care/CoinManager.hpp"

#include "game/frame/ObjectPoolManager.hpp"

namespace game {

void CoinManager::onStart() {
    if (Effect) ObjectPoolManager::New(*Effect, kEffectCopies);
}

} // namespace game
