#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::game2048 {

// Moves a tile between cells after a move, grows a new tile in and pops a merged one.
class TileAnimator : public eng::Clonable<TileAnimator> {
public:
    static constexpr float kSlideSeconds = 0.05f;
    static constexpr float kEntrySeconds = 0.4f;
    static constexpr float kPopSeconds = 0.12f;

    eng::Vec3 oldPosition{0};
    eng::Vec3 newPosition{0};
    bool isAnimationFinished = true;

    void setPosition(eng::Vec3 source, eng::Vec3 target);
    void animatePositionChange();
    bool isFinished() const { return isAnimationFinished; }
    void entryAnimation();
    void mergeAnimation();

    void onCreate() override;
};

} // namespace game::game2048
