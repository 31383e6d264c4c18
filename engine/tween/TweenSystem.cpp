/*
 * Keeps the list of live tweens and advances them once per frame. start adds an entry, and tweens
 * moves its clock through the delay, the begin call, the eased steps and any further cycles, until
 * finish applies the last value and calls back. Stopping a tween only marks it done; entries leave
 * the list at the end of tweens, so indices stay valid during its loop.
 */
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"

namespace eng {

// State of one tween. cyclesDone counts completed runs, and an odd count means a PingPong tween is
// on its way back.
struct TweenSystem::Entry {
    Recipe recipe;
    std::uint64_t id = 0;
    std::weak_ptr<char> targetToken;
    std::uint64_t createdFrame = 0;
    double elapsed = 0; // seconds since creation, delay included
    bool begun = false;
    bool done = false;
    int cyclesDone = 0;
};

// The value in life_ is never read; only its lifetime matters, as handles watch it through weak
// pointers.
TweenSystem::TweenSystem(World& world) : world_(&world), life_(std::make_shared<char>(0)) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem<TweenSystem>(world);
}

// Returns 0 for a recipe it can't run; real ids start at 1. A replaced tween is marked done where
// it stands, without its completion callback.
std::uint64_t TweenSystem::start(Recipe recipe) {
    if (!recipe.target || !recipe.target->alive() || !recipe.apply) return 0;
    for (auto& e : entries_)
        if (!e->done && e->recipe.target == recipe.target && e->recipe.kind == recipe.kind &&
            e->recipe.id == recipe.id && !e->targetToken.expired())
            e->done = true;
    auto entry = std::make_unique<Entry>();
    // Must come before the move below, which empties recipe.
    entry->targetToken = recipe.target->lifeToken();
    entry->recipe = std::move(recipe);
    entry->recipe.seconds = std::max(0.0f, entry->recipe.seconds);
    entry->recipe.delay = std::max(0.0f, entry->recipe.delay);
    entry->id = nextId_++;
    entry->createdFrame = world_->time().frameCount();
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

bool TweenSystem::isRunning(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->done && !e->targetToken.expired(); });
}

// done is set first, so inside onComplete the tween already counts as stopped and another kill on
// it does nothing.
void TweenSystem::finish(Entry& e, bool callBack) {
    e.done = true;
    if (e.targetToken.expired()) return;
    // A tween completed during its delay has no start value yet, and apply may need one.
    if (!e.begun && e.recipe.begin) e.recipe.begin();
    e.begun = true;
    // A PingPong tween with two cycles ends on its way back, with cyclesDone at 1, so it rests at
    // the start value.
    const bool endsAtStart = e.recipe.loop == TweenLoop::PingPong && e.cyclesDone % 2 == 1;
    e.recipe.apply(applyEase(e.recipe.ease, endsAtStart ? 0.0f : 1.0f));
    if (!callBack) return;
    // Hiding comes before the callback, so onComplete can show the object again.
    if (auto* obj = e.recipe.hideOnComplete.get()) obj->setActive(false);
    if (e.recipe.onComplete) e.recipe.onComplete();
}

void TweenSystem::kill(std::uint64_t id, bool complete) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) {
            if (complete)
                finish(*e, true);
            else
                e->done = true;
        }
}

void TweenSystem::killAll(const Live& target) {
    for (auto& e : entries_)
        if (e->recipe.target == &target) e->done = true;
}

void TweenSystem::killAll(const Live& target, TweenKind kind) {
    for (auto& e : entries_)
        if (e->recipe.target == &target && e->recipe.kind == kind) e->done = true;
}

// The token test matters because a new object may sit at a dead one's address and would match by
// pointer alone.
bool TweenSystem::isTweening(const Live& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->recipe.target == &target && !e->done && !e->targetToken.expired();
    });
}

std::size_t TweenSystem::count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->done && !e->targetToken.expired(); }));
}

void TweenSystem::tweens(World& world) {
    // A tween's clock starts on the frame it was made: it first moves on the next frame, so a
    // one-second tween started at time t ends on the frame at t + 1.
    const std::uint64_t thisFrame = world.time().frameCount();
    const float scaled = world.time().delta();
    const float unscaled = world.time().unscaledDelta();
    // Callbacks may start tweens and grow the list. The count is taken beforehand so newcomers
    // wait, and entries are held by pointer so e stays valid.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->done || e->createdFrame >= thisFrame) continue;
        if (e->targetToken.expired()) {
            e->done = true;
            continue;
        }
        e->elapsed += e->recipe.unscaled ? unscaled : scaled;
        if (e->elapsed < e->recipe.delay) continue;
        if (!e->begun) {
            e->begun = true;
            if (e->recipe.begin) e->recipe.begin();
            // begin is outside code, so the tween may have been killed or its target destroyed
            // meanwhile.
            if (e->targetToken.expired() || e->done) continue;
        }
        const double seconds = e->recipe.seconds;
        const double active = e->elapsed - e->recipe.delay;
        // A small tolerance so a tween of 1 s at 60 frames per second ends on frame 60.
        const bool cycleOver = seconds <= 0 || active >= seconds - 1e-5;
        if (!cycleOver) {
            float t = static_cast<float>(active / seconds);
            if (e->recipe.loop == TweenLoop::PingPong && e->cyclesDone % 2 == 1) t = 1 - t;
            e->recipe.apply(applyEase(e->recipe.ease, t));
            continue;
        }
        // cycles counts runs: with 3, the first two ends continue here, and at the third 2 + 1 < 3
        // fails and the tween finishes.
        if (e->recipe.loop != TweenLoop::Once && (e->recipe.cycles <= 0 || e->cyclesDone + 1 < e->recipe.cycles)) {
            ++e->cyclesDone;
            // Going back to the delay rather than to 0 applies the delay only once, and the excess
            // carries over: a 1 s run that reaches 1.02 starts the next at 0.02, so loops don't
            // drift.
            e->elapsed = e->recipe.delay + std::max(0.0, active - seconds);
            const bool backwards = e->recipe.loop == TweenLoop::PingPong && e->cyclesDone % 2 == 1;
            e->recipe.apply(applyEase(e->recipe.ease, backwards ? 1.0f : 0.0f));
            continue;
        }
        finish(*e, true);
    }
    std::erase_if(entries_, [](const auto& e) { return e->done || e->targetToken.expired(); });
}

} // namespace eng
