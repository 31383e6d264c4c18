/*
 * Plays a tile's slide, entry and merge pop as tweens. setPosition only records where a slide
 * starts and ends, and animatePositionChange then runs it; the slide alone clears
 * isAnimationFinished, so isFinished never waits for an entry or a pop.
 */
#include "game/minigames/game2048/TileAnimator.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

namespace game::game2048 {

void TileAnimator::onCreate() {
    oldPosition = object().transform().localPosition;
    newPosition = oldPosition;
    isAnimationFinished = true;
}

void TileAnimator::setPosition(eng::Vec3 source, eng::Vec3 target) {
    oldPosition = source;
    newPosition = target;
}

void TileAnimator::animatePositionChange() {
    // A tile that stays in place keeps its finished flag, as no tween would come to set it again.
    if (oldPosition != newPosition) {
        isAnimationFinished = false;
        eng::tween::Options options;
        options.ease = eng::Ease::Linear;
        options.onComplete = [self = eng::Ref<TileAnimator>(this)] {
            eng::ifLive(self, [](TileAnimator& a) { a.isAnimationFinished = true; });
        };
        eng::tween::moveTo(object(), newPosition, kSlideSeconds, options);
    }
    // Makes a second call without a new target do nothing.
    oldPosition = newPosition;
}

void TileAnimator::entryAnimation() {
    // Grows from a dot to full size. The slab keeps its depth: flattened, it would sink behind
    // the cells it stands on.
    object().transform().localScale = {0.1f, 0.1f, 1.0f};
    eng::tween::Options options;
    options.ease = eng::Ease::OutBack;
    eng::tween::scaleTo(object(), {1.0f, 1.0f, 1.0f}, kEntrySeconds, options);
}

void TileAnimator::mergeAnimation() {
    eng::tween::Options options;
    options.ease = eng::Ease::OutQuad;
    options.loop = eng::TweenLoop::PingPong;
    // One cycle out and one back, so the tile ends at its usual size.
    options.cycles = 2;
    eng::tween::scaleTo(object(), {1.18f, 1.18f, 1.0f}, kPopSeconds, options);
}

} // namespace game::game2048
