/*
 * Fills the placeholder with a child when it is created: a random template from the
 * AnimalContainer list that tag0 selects or, when there is no such list, the object already set in
 * obj.
 */
#include "game/runner/RandomObstacles.hpp"

#include "engine/core/World.hpp"
#include "game/runner/AnimalContainer.hpp"

namespace game {

void RandomObstacles::onCreate() {
    AnimalContainer* animals = AnimalContainer::Static.get();
    const AnimalContainer::List* list = nullptr;
    if (animals) {
        switch (tag0) {
        case 0: list = &animals->JiequObj; break;
        case 1: list = &animals->ShatanObs; break;
        case 2: list = &animals->NongchangObs; break;
        case 3: list = &animals->HuocheObs; break;
        default: break;
        }
    }
    if (list) {
        // An empty list, or an empty entry in it, ends the setup here without falling back to obj.
        if (list->empty()) return;
        const auto& pick = (*list)[static_cast<std::size_t>(world().random().range(0, static_cast<int>(list->size())))];
        if (!pick) return;
        obj = &world().instantiate(*pick, &object());
    } else if (eng::Object* o = obj.get()) {
        o->setParent(&object());
    }
    // Resets the child's local position and rotation, so it sits on the placeholder whatever
    // offset it came with. Its scale is left alone.
    eng::ifLive(obj, [](eng::Object& o) {
        o.transform().localPosition = {0, 0, 0};
        o.transform().localRotation = eng::Quat(1, 0, 0, 0);
    });
}

} // namespace game
