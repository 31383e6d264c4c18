#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// The lane objects groups are filled with; entry 0 stands for an empty lane.
class ObjectContainer : public eng::Clonable<ObjectContainer> {
public:
    static inline eng::Ref<ObjectContainer> Static;

    std::vector<eng::Ref<eng::Object>> AllObjects;
    eng::Vec3 lanePositions{-2.2f, 0, 2.2f}; // x of lanes 1, 2 and 3

    void onCreate() override { Static = this; }
    void onDestroy() override {
        if (Static == this) Static = nullptr;
    }
};

} // namespace game
