#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The one sound service. Until it is built it does not register itself, so the coin sound
// below is skipped.
class AudioManager : public eng::Clonable<AudioManager> {
public:
    static eng::Ref<AudioManager> instance;

    void PlayButtonGetCoin() {}
    void PlayButtonClick() {}
};

} // namespace game
