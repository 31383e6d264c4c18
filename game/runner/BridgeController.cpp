/*
 * Returns objects that pass the Destroy tag check to the object pool when they enter the bridge's
 * trigger; others are left alone.
 */
#include "game/runner/BridgeController.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace game {

void BridgeController::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (!tagHas(o, "Destroy")) return;
    ObjectPoolManager::Unspawn(o);
    world().log().info("-------------------------------");
}

} // namespace game
