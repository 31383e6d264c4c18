#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The dog panel. Until it is built it does not register itself, so the refresher below is
// skipped.
class UIPLayer : public eng::Clonable<UIPLayer> {
public:
    static eng::Ref<UIPLayer> instance;

    void ChangeUIItem() {}
};

} // namespace game
