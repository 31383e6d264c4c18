#pragma once
#include "engine/core/Component.hpp"

namespace game {

// On a road piece: removes it once the dog is well past it.
class groundDestroyer : public eng::Clonable<groundDestroyer> {
public:
    bool canBeDestroyed = false;
    eng::Ref<eng::Object> thisTrans;
    float behindDistance = 120;

    void onCreate() override;
    void onStart() override;
    void Check();
};

} // namespace game
