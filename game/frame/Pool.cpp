#include "game/frame/Pool.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {

namespace {
// A copy destroyed this frame still answers until the frame ends; it is as good as gone.
bool usable(const eng::Ref<eng::Object>& copy) {
    const eng::Object* o = copy.get();
    return o && !o->destroyPending();
}

void hideUnderManager(eng::Object& copy) {
    copy.setActive(false);
    eng::Transform* home = ObjectPoolManager::GetOPMTransform();
    copy.setParent(home ? &home->object() : nullptr, true);
}
} // namespace

void Pool::dropDeadCopies() {
    std::erase_if(inactiveList, [](const eng::Ref<eng::Object>& c) { return !usable(c); });
    std::erase_if(activeList, [](const eng::Ref<eng::Object>& c) { return !usable(c); });
}

eng::Object* Pool::Spawn(const eng::Vec3& position, const eng::Quat& rotation) {
    dropDeadCopies();
    eng::Object* copy = nullptr;
    if (!inactiveList.empty()) {
        copy = inactiveList.front().get();
        inactiveList.erase(inactiveList.begin());
        copy->setParent(nullptr, true);
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
        copy->setActive(true);
    } else if (usable(poolTemplate)) {
        copy = &poolTemplate->world().instantiate(*poolTemplate, position, rotation);
        copy->setActive(true);
    } else {
        return nullptr;
    }
    activeList.emplace_back(copy);
    return copy;
}

bool Pool::Unspawn(eng::Object& obj) {
    dropDeadCopies();
    auto it = std::find_if(activeList.begin(), activeList.end(), [&](const eng::Ref<eng::Object>& c) { return c.get() == &obj; });
    if (it == activeList.end()) return false;
    activeList.erase(it);
    hideUnderManager(obj);
    inactiveList.emplace_back(&obj);
    return true;
}

void Pool::MatchObjectCount(int count) {
    if (count > cap) return;
    while (GetTotalObjectCount() < count && usable(poolTemplate)) {
        eng::Object& copy = poolTemplate->world().instantiate(*poolTemplate);
        hideUnderManager(copy);
        inactiveList.emplace_back(&copy);
    }
}

int Pool::GetTotalObjectCount() {
    dropDeadCopies();
    return static_cast<int>(inactiveList.size() + activeList.size());
}

void Pool::Clear() {
    for (auto* list : {&inactiveList, &activeList})
        for (const eng::Ref<eng::Object>& c : *list)
            if (eng::Object* o = c.get()) o->world().destroy(*o);
}

} // namespace game
