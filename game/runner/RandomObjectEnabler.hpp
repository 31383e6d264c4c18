#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// Dresses a road piece differently each time: hides its decorations, then shows a few at random.
class RandomObjectEnabler : public eng::Clonable<RandomObjectEnabler> {
public:
    std::vector<eng::Ref<eng::Object>> objects;
    int NumOfEnableObjs = 3;

    void onEnable() override;
    void onStart() override;
};

} // namespace game
