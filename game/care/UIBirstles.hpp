#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The brushing panel. Until it is built it does not register itself, so the brushing progress
// it would show is skipped.
class UIBirstles : public eng::Clonable<UIBirstles> {
public:
    inline static eng::Ref<UIBirstles> instance;

    void ChangeProgressNum(float /*fraction*/, eng::Vec3 /*finger*/) {}
};

} // namespace game
