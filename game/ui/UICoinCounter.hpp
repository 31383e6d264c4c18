#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// Shows coins gained: the counter next to it counts up to the new balance and a few coins fly
// into it from the middle of the screen. A loss just shows the new number.
class UICoinCounter : public eng::Clonable<UICoinCounter> {
public:
    static constexpr float kCountSeconds = 0.6f;
    static constexpr int kFlyingCoins = 3;

    eng::Ref<eng::UiLabel> counter;
    // Where the flying coins land, in the counter pill's space, and where they come from.
    eng::Vec2 landAt{30, 30};
    eng::Vec2 flyFrom{540, 340};

    void onEnable() override;
    void onDisable() override;

private:
    void gained(int from, int to);

    EventLinks links_;
    int shown_ = -1;
};

} // namespace game
