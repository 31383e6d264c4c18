#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The walk's pickups: gets their collect effect ready in the pool before the first is taken.
class CoinManager : public eng::Clonable<CoinManager> {
public:
    static constexpr int kEffectCopies = 5;
    eng::Ref<eng::Object> Effect;

    void onStart() override;
};

} // namespace game
