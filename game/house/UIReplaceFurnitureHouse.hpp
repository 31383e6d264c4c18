#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The house decoration panel. Until it is built it does not register itself, so the save
// store's refreshers below are skipped.
class UIReplaceFurnitureHouse : public eng::Clonable<UIReplaceFurnitureHouse> {
public:
    static eng::Ref<UIReplaceFurnitureHouse> instance;

    void ChangeCurrentCoin(int) {}
    void ChangeCurrentDay(int) {}
    void ChangeCurrenLevel(int) {}
};

} // namespace game
