/*
 * Each enable wipes the seen mark and any pending removal, so a reused object starts afresh.
 */
#include "game/runner/Destroyer.hpp"

#include "engine/core/Object.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {

void Destroyer::onEnable() {
    seen_ = false;
    isObjDestoy = false;
    cancelInvoke("Remove");
}

void Destroyer::onBecameVisible() {
    seen_ = true;
    cancelInvoke("Remove");
}

void Destroyer::onBecameInvisible() {
    if (!seen_ || isObjDestoy) return;
    isObjDestoy = true;
    invoke("Remove", 6);
}

void Destroyer::Remove() {
    // With removeParent off, or no parent to take, the object itself is unspawned.
    eng::Object* target = removeParent && object().parent() ? object().parent() : &object();
    ObjectPoolManager::Unspawn(*target);
}

} // namespace game
