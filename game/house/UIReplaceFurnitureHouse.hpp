#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// The house decoration panel. It hears of coin, day and level changes while it is on show.
class UIReplaceFurnitureHouse : public eng::Clonable<UIReplaceFurnitureHouse> {
public:
    static eng::Ref<UIReplaceFurnitureHouse> instance;

    void ChangeCurrentCoin(int) {}
    void ChangeCurrentDay(int) {}
    void ChangeCurrenLevel(int) {}

    void onEnable() override;
    void onDisable() override;

private:
    EventLinks links_;
};

} // namespace game
