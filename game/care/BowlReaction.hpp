#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/care/BaseReaction.hpp"

namespace game {

// A bowl the dog eats or drinks from. A dropped tool pours (effect, sound, and the bowl's
// contents show half a second later) and sends the current dog; on arrival the dog turns to
// the bowl and starts its meal, and the contents vanish 3.5 seconds after it arrived.
class BowlReaction : public eng::Clonable<BowlReaction, BaseReaction> {
public:
    static constexpr float kShowAfterPour = 0.5f;
    static constexpr float kHideAfterArrival = 3.5f;

    eng::Ref<eng::Object> _face_position; // the bowl itself unless the scene says otherwise
    eng::Ref<eng::ParticleEmitter> _GiveFood;
    eng::Ref<eng::Object> _food;
    eng::AudioClipPtr _givefood_clip;

    void onCreate() override;
    void PlayerClick() override;
    void SetPLayerReaction(PLayerBaseAI& dog) override;
    void PLayerReactionEnd(PLayerBaseAI& dog) override;

protected:
    // The meal this bowl starts: eating or drinking.
    virtual void startMeal(PLayerBaseAI& /*dog*/) {}

private:
    eng::Routine WaitFoodVisible(bool visible, float seconds);
};

} // namespace game
