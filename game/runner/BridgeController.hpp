#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Keeps a bridge clear: course objects that would stand on it are taken away.
class BridgeController : public eng::Clonable<BridgeController> {
public:
    void onTriggerEnter(eng::Collider& other) override;
};

} // namespace game
