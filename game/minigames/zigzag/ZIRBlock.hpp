#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/zigzag/ZIRTypes.hpp"

namespace game {

// Anything the vehicle touches: a pickup, a road edge, an obstacle. On a touch by a collider
// tagged `touchTargetTag` it sends its calls, plays its sound and, when removable, counts down
// to its removal.
class ZIRBlock : public eng::Clonable<ZIRBlock> {
public:
    std::string touchTargetTag = "Player";
    std::vector<TouchFunction> touchFunctions;
    int removeAfterTouches = 0;
    bool isRemovable = false;
    std::string hitAnimation; // none in this game's pieces
    eng::AudioClipPtr soundHit;
    std::string soundSourceTag = "GameController";
    eng::Ref<eng::Object> deathEffect;

    void onCreate() override { isRemovable = removeAfterTouches > 0; }
    void onTriggerEnter(eng::Collider& other) override;
};

} // namespace game
