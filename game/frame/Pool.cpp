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

// Sweeps are cheap enough below this size to run whenever asked.
constexpr std::size_t kSweepFloor = 64;
} // namespace

void Pool::dropDeadCopies() {
    std::erase_if(inactiveList, [](const eng::Ref<eng::Object>& c) { return !usable(c); });
    std::erase_if(activeList, [](const eng::Ref<eng::Object>& c) { return !usable(c); });
    activeSlot_.clear();
    for (std::size_t i = 0; i < activeList.size(); ++i) activeSlot_[activeList[i].get()] = i;
    sizeAfterSweep_ = inactiveList.size() + activeList.size();
}

void Pool::sweepWhenGrown() {
    // Dead copies linger until a sweep; sweeping only after the lists have doubled keeps the
    // cost per spawn constant while bounding what the dead entries hold.
    if (inactiveList.size() + activeList.size() > std::max(kSweepFloor, 2 * sizeAfterSweep_)) dropDeadCopies();
}

void Pool::handOut(eng::Object& copy) {
    activeSlot_[&copy] = activeList.size();
    activeList.emplace_back(&copy);
}

eng::Object* Pool::Spawn(const eng::Vec3& position, const eng::Quat& rotation) {
    sweepWhenGrown();
    while (!inactiveList.empty() && !usable(inactiveList.front())) inactiveList.pop_front();
    eng::Object* copy = nullptr;
    if (!inactiveList.empty()) {
        copy = inactiveList.front().get();
        inactiveList.pop_front();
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
    handOut(*copy);
    return copy;
}

bool Pool::Unspawn(eng::Object& obj) {
    const auto it = activeSlot_.find(&obj);
    if (it == activeSlot_.end()) return false;
    const std::size_t slot = it->second;
    activeSlot_.erase(it);
    // The entry may be a dead copy whose address a new object has taken: then it is not ours.
    const bool ours = slot < activeList.size() && activeList[slot].get() == &obj && usable(activeList[slot]);
    if (slot < activeList.size() && activeList[slot].get() == &obj) {
        if (slot + 1 != activeList.size()) {
            activeList[slot] = std::move(activeList.back());
            if (const eng::Object* moved = activeList[slot].get()) activeSlot_[moved] = slot;
        }
        activeList.pop_back();
    }
    if (!ours) return false;
    hideUnderManager(obj);
    inactiveList.emplace_back(&obj);
    return true;
}

void Pool::MatchObjectCount(int count) {
    if (count > cap) return;
    for (int total = GetTotalObjectCount(); total < count && usable(poolTemplate); ++total) {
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
    for (const eng::Ref<eng::Object>& c : inactiveList)
        if (eng::Object* o = c.get()) o->world().destroy(*o);
    for (const eng::Ref<eng::Object>& c : activeList)
        if (eng::Object* o = c.get()) o->world().destroy(*o);
}

} // namespace game
