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
    copy.setParent(home ? &home->object() : nullptr, false); // where a hidden copy stands does not matter
}

// Sweeps are cheap enough below this size to run whenever asked.
constexpr std::size_t kSweepFloor = 64;
} // namespace

Pool::Pool() {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

void Pool::dropDeadCopies() {
    std::erase_if(inactiveList, [](const eng::Ref<eng::Object>& c) { return !usable(c); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < activeList.size(); ++i) {
        if (!usable(activeList[i])) continue;
        if (kept != i) { // a handle moved onto itself would come out empty
            activeList[kept] = std::move(activeList[i]);
            activeMarks_[kept] = activeMarks_[i];
        }
        activeMarks_[kept]->slot = kept;
        ++kept;
    }
    activeList.resize(kept);
    activeMarks_.resize(kept);
    sizeAfterSweep_ = inactiveList.size() + activeList.size();
}

void Pool::sweepWhenGrown() {
    // Dead copies linger until a sweep; sweeping only after the lists have doubled keeps the
    // cost per spawn constant while bounding what the dead entries hold.
    if (inactiveList.size() + activeList.size() > std::max(kSweepFloor, 2 * sizeAfterSweep_)) dropDeadCopies();
}

void Pool::handOut(eng::Object& copy) {
    PooledCopy* mark = copy.getComponent<PooledCopy>();
    if (!mark) mark = &copy.addComponent<PooledCopy>();
    mark->pool = serial_;
    mark->slot = activeList.size();
    activeList.emplace_back(&copy);
    activeMarks_.push_back(mark);
}

eng::Object& Pool::marked(eng::Object& copy) {
    copy.addComponent<PooledCopy>().pool = serial_;
    return copy;
}

eng::Object* Pool::Spawn(const eng::Vec3& position, const eng::Quat& rotation) {
    sweepWhenGrown();
    while (!inactiveList.empty() && !usable(inactiveList.front())) inactiveList.pop_front();
    eng::Object* copy = nullptr;
    if (!inactiveList.empty()) {
        copy = inactiveList.front().get();
        inactiveList.pop_front();
        copy->setParent(nullptr, false);
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
        copy->setActive(true);
    } else if (usable(poolTemplate)) {
        copy = &marked(poolTemplate->world().instantiate(*poolTemplate, position, rotation));
        copy->setActive(true);
    } else {
        return nullptr;
    }
    handOut(*copy);
    return copy;
}

bool Pool::Unspawn(eng::Object& obj) {
    PooledCopy* mark = obj.getComponent<PooledCopy>();
    return mark && Unspawn(obj, *mark);
}

bool Pool::Unspawn(eng::Object& obj, PooledCopy& mark) {
    const std::size_t slot = mark.slot;
    // A copy of a copy, or a copy already returned, carries a place that is not its own.
    if (mark.pool != serial_ || slot >= activeList.size() || activeList[slot].get() != &obj) return false;
    if (slot + 1 != activeList.size()) {
        activeList[slot] = std::move(activeList.back());
        activeMarks_[slot] = activeMarks_.back();
        if (activeList[slot].get()) activeMarks_[slot]->slot = slot;
    }
    activeList.pop_back();
    activeMarks_.pop_back();
    if (obj.destroyPending()) return false;
    hideUnderManager(obj);
    inactiveList.emplace_back(&obj);
    return true;
}

void Pool::MatchObjectCount(int count) {
    if (count > cap) return;
    for (int total = GetTotalObjectCount(); total < count && usable(poolTemplate); ++total) {
        eng::Object& copy = marked(poolTemplate->world().instantiate(*poolTemplate));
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
