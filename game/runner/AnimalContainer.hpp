#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// The animals and vehicles RandomObstacles draws from, by kind of place.
class AnimalContainer : public eng::Clonable<AnimalContainer> {
public:
    static inline eng::Ref<AnimalContainer> Static;
    using List = std::vector<eng::Ref<eng::Object>>;

    List AnimalsObj;
    List NongchangObs; // farm animals
    List HuocheObs;    // trains and trucks
    List ShatanObs;    // beach things
    List JiequObj;     // street traffic

    void onCreate() override { Static = this; }
    void onDestroy() override {
        if (Static == this) Static = nullptr;
    }
};

} // namespace game
