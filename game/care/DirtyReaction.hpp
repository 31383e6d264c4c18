#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/ParticleEmitter.hpp"

namespace game {

// One dirt spot on the floor. The cleaning tool dropped on it sparkles and scrubs for 1.5
// seconds, then the spot goes and its dirt manager counts it. A spot already being cleaned
// takes no second drop.
class DirtyReaction : public eng::Clonable<DirtyReaction> {
public:
    static constexpr float kCleanSeconds = 1.5f;

    eng::Ref<eng::ParticleEmitter> _dirtyeffect;
    eng::AudioClipPtr _dirty_clip;

    void PlayerClick();
    void WaitToVisible();

    bool cleaning() const { return cleaning_; }

private:
    eng::Routine cleanSpot();

    bool cleaning_ = false;
};

} // namespace game
