#pragma once
#include "engine/audio/AudioClip.hpp"
#include "game/care/ToyBase.hpp"

namespace game {

// A toy in the room: a tap plays its squeak and a little hop; it gives no coins or stats.
class Toy : public eng::Clonable<Toy, ToyBase> {
public:
    eng::AudioClipPtr _clip;
    // The toy's body that hops; none: no hop.
    eng::Ref<eng::Object> _ani;

    void InitToyData() override { ToyBase::InitToyData(); }
    void Click() override;
};

} // namespace game
