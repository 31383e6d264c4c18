#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// The kennel decoration panel. It hears of coin, day and level changes while it is on show.
class UIReplaceFurintureDogHouse : public eng::Clonable<UIReplaceFurintureDogHouse> {
public:
    static eng::Ref<UIReplaceFurintureDogHouse> instance;

    void ShowPanel() {}
    void ChangeCurrentCoin(int) {}
    void ChangeCurrentDay(int) {}
    void ChangeCurrenLevel(int) {}

    void onEnable() override;
    void onDisable() override;

private:
    EventLinks links_;
};

} // namespace game
