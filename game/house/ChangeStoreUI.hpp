#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The goods store's coin label. Until the store is built it does not register itself, so the
// save store's refresher below is skipped.
class ChangeStoreUI : public eng::Clonable<ChangeStoreUI> {
public:
    static eng::Ref<ChangeStoreUI> instance;

    void ChangeCurrentCoin(int) {}
};

} // namespace game
