/*
 * Answers a touch by the tagged collider in a fixed order: calls to the tagged targets first, then
 * the removal countdown, then the hit sound.
 */
#include "game/minigames/zigzag/ZIRBlock.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"

namespace game {

void ZIRBlock::onTriggerEnter(eng::Collider& other) {
    if (other.object().tag() != touchTargetTag) return;
    for (const TouchFunction& f : touchFunctions) {
        if (f.targetTag.empty() || f.functionName.empty()) continue;
        if (eng::Object* target = world().findWithTag(f.targetTag))
            SendCall(*target, f.functionName, f.functionParameter);
    }
    // With removeAfterTouches at 2, the first accepted touch leaves 1 and the second reaches 0 and
    // removes the block; while isRemovable is false the count stays put.
    if (isRemovable && --removeAfterTouches <= 0) {
        if (const eng::Object* effect = deathEffect.get())
            world().instantiate(*effect, transform().position() + eng::Vec3{0, 0.5f, 0}, eng::Quat{1, 0, 0, 0});
        world().destroy(object());
    }
    if (soundHit)
        if (eng::Object* source = world().findWithTag(soundSourceTag))
            if (auto* audio = source->getComponent<eng::AudioSource>()) audio->playOneShot(soundHit);
}

} // namespace game
