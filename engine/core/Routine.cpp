/*
 * Builds the awaiters that routines co_await: each describes what to wait for, and suspending
 * moves that description into the routine's state for the scheduler. Times become absolute when
 * the awaiter is created, on the current World's clock, or count from 0 when there is no World.
 */
#include "engine/core/Routine.hpp"

#include "engine/core/World.hpp"

namespace eng {

namespace detail {
RefRemapper*& RefRemapper::active() {
    // One slot per thread, so a template copied on one thread does not record handles copied on
    // another.
    static thread_local RefRemapper* remapper = nullptr;
    return remapper;
}
} // namespace detail

namespace {
detail::WaitAwaiter makeWait(RoutineWait::Kind kind, double until) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;
    if (World* w = World::currentOrNull()) a.wait.frame = w->time().frameCount();
    return a;
}
double now() {
    World* w = World::currentOrNull();
    return w ? w->time().time() : 0.0;
}
double realNow() {
    World* w = World::currentOrNull();
    return w ? w->time().realtime() : 0.0;
}
} // namespace

// At scaled time 12, seconds(0.5f) resumes from 12.5.
detail::WaitAwaiter seconds(float s) { return makeWait(RoutineWait::Kind::Seconds, now() + s); }
detail::WaitAwaiter realSeconds(float s) { return makeWait(RoutineWait::Kind::RealSeconds, realNow() + s); }
detail::WaitAwaiter nextFrame() { return makeWait(RoutineWait::Kind::NextFrame, 0); }
detail::WaitAwaiter endOfFrame() { return makeWait(RoutineWait::Kind::EndOfFrame, 0); }

detail::WaitAwaiter until(std::function<bool()> condition) {
    auto a = makeWait(RoutineWait::Kind::Condition, 0);
    // Tested before the move below empties condition; if it already holds, the routine continues
    // without suspending.
    a.ready = condition && condition();
    a.wait.condition = std::move(condition);
    return a;
}

detail::WaitAwaiter wait(std::shared_ptr<AsyncOperation> operation) {
    // With no operation there is nothing to wait for, so the routine goes straight on.
    if (!operation) {
        auto a = makeWait(RoutineWait::Kind::Condition, 0);
        a.ready = true;
        return a;
    }
    // The lambda shares ownership, keeping the operation alive while the wait lasts.
    return until([op = std::move(operation)] { return op->isDone(); });
}

} // namespace eng
