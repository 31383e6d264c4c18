#include "game/frame/PooledEffect.hpp"

#include "engine/core/World.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {

void PooledEffect::onEnable() {
    shownFor_ = 0;
    for (eng::ParticleEmitter* emitter : object().getComponentsInChildren<eng::ParticleEmitter>()) {
        emitter->clear();
        emitter->play();
    }
}

// Counted in updates rather than a timer, so a copy prepared and hidden at once never returns
// itself while it waits in the pool.
void PooledEffect::onUpdate() {
    shownFor_ += world().time().delta();
    if (shownFor_ >= lifetime) ObjectPoolManager::Unspawn(object());
}

} // namespace game
