/*
 * Keeps the last known balance in shown_ and holds each CoinChanged value against it. A rise runs
 * gained, which starts the count-up and the flying coins side by side.
 */
#include "game/ui/UICoinCounter.hpp"

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

namespace {
constexpr float kFlySeconds = 0.55f;
constexpr float kFlyStagger = 0.12f;
constexpr float kCoinSize = 40;
} // namespace

void UICoinCounter::onEnable() {
    // Read anew at each enabling, so coins earned while this was off don't set off the show later.
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) shown_ = save->getCurrentCoin();
    links_.join(GameSaveManager::CoinChanged, [this](int coin) {
        const int before = shown_;
        shown_ = coin;
        // 100 to 150 runs the show; an equal or lower balance, or a first value after the unknown
        // -1, is only stored.
        if (before >= 0 && coin > before) gained(before, coin);
    });
}

void UICoinCounter::onDisable() { links_.leaveAll(); }

void UICoinCounter::gained(int from, int to) {
    eng::ifLive(counter, [&](eng::UiLabel& label) {
        // The count outlives this call, so it holds a reference that can tell when the label is
        // gone.
        const eng::Ref<eng::UiLabel> ref(label);
        eng::tween::valueTo(label, static_cast<float>(from), static_cast<float>(to), kCountSeconds, [ref](float v) {
            eng::ifLive(ref, [v](eng::UiLabel& l) { l.text = std::to_string(static_cast<int>(std::lround(v))); });
        });
    });
    for (int i = 0; i < kFlyingCoins; ++i) {
        eng::Object& coin = world().createObject("FlyingCoin", &object());
        auto& image = coin.addComponent<eng::UiImage>();
        image.sprite = "coin";
        image.raycastTarget = false;
        image.size = {kCoinSize, kCoinSize};
        // The three coins start at -36, 0 and +36 around flyFrom: x = 504, 540 and 576 by default.
        image.setPosition(flyFrom + eng::Vec2(static_cast<float>(i - 1) * 36, 0));
        // Delays of 0, 0.12 and 0.24 seconds make the last coin land after 0.24 + 0.55 = 0.79.
        // Each coin destroys itself on landing.
        eng::tween::moveTo(image, landAt, kFlySeconds,
                           {.delay = kFlyStagger * static_cast<float>(i),
                            .ease = eng::Ease::InQuad,
                            .onComplete = [c = eng::Ref<eng::Object>(coin)] {
                                eng::ifLive(c, [](eng::Object& o) { o.world().destroy(o); });
                            }});
    }
}

} // namespace game
