/*
 * Each time the object is enabled, a fresh countdown of `time` starts, ending in Unspawn.
 */
#include "game/runner/Destroy.hpp"

#include "game/frame/ObjectPoolManager.hpp"

namespace game {

void Destroy::onEnable() {
    cancelInvoke("Remove");
    invoke("Remove", time);
}

void Destroy::Remove() { ObjectPoolManager::Unspawn(object()); }

} // namespace game
