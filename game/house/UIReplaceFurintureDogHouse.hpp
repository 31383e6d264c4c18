#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The kennel decoration panel. Until it is built it does not register itself, so the save
// store's refreshers below are skipped.
class UIReplaceFurintureDogHouse : public eng::Clonable<UIReplaceFurintureDogHouse> {
public:
    static eng::Ref<UIReplaceFurintureDogHouse> instance;

    void ChangeCurrentCoin(int) {}
    void ChangeCurrentDay(int) {}
    void ChangeCurrenLevel(int) {}
};

} // namespace game
