#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PlayerController;

// Plays the runner by itself, as a fair player would: it looks down each lane, jumps what is low,
// rolls under what is high and changes lane away from what fills it. Used for the attract run,
// the long-run checks and the benchmarks; it only ever asks what a player's input asks.
class RunnerAutoPilot : public eng::Clonable<RunnerAutoPilot> {
public:
    eng::Ref<PlayerController> dog;
    float lookAhead = 32;

    void onFixedUpdate() override;

    struct LaneView {
        float low = 1e9f;  // nearest deadly thing at knee height
        float high = 1e9f; // nearest deadly thing at head height
        float blocked() const { return low < high ? low : high; }
    };
    LaneView look(float x) const;

private:
    float lastMove_ = -10;
};

} // namespace game
