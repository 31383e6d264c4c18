#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The outdoor walk's panel. Until it is built it does not register itself, so the refreshers
// below are skipped.
class UIOutDoor : public eng::Clonable<UIOutDoor> {
public:
    static eng::Ref<UIOutDoor> instance;

    void InitHouseInfo() {}
    void CheckEnergy() {}
};

} // namespace game
