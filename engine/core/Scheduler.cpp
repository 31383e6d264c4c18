#include "engine/core/Scheduler.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

Scheduler::~Scheduler() = default;

void Scheduler::clear() {
    routines_.clear();
    invokes_.clear();
}

void Scheduler::compact() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->state.done && !r->state.running; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

namespace {
void finishRoutine(RoutineState& s, Log& log, const std::string& who) {
    if (s.error) {
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            log.error("Routine of " + who + " threw: " + e.what());
        } catch (...) {
            log.error("Routine of " + who + " threw an unknown exception");
        }
        s.error = nullptr;
    }
    if (s.outer) {
        s.outer.destroy();
        s.outer = {};
    }
    s.done = true;
}

std::string ownerName(const Component* c) {
    return c && c->alive() ? c->typeName() + " on '" + c->object().name() + "'" : std::string("a destroyed component");
}
} // namespace

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine || owner.dead_) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    auto handle = routine.release();
    entry->state.id = nextRoutineId_++;
    entry->state.outer = handle;
    entry->state.current = handle;
    entry->owner = &owner;
    entry->ownerToken = owner.lifeToken();
    handle.promise().state = &entry->state;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));

    e.state.running = true;
    e.state.current.resume();
    e.state.running = false;
    if (e.state.done || e.state.cancelled) finishRoutine(e.state, world_.log(), ownerName(e.owner));
    return e.state.id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->state.id == id && !r->state.done) {
            r->state.cancelled = true;
            if (!r->state.running) finishRoutine(r->state, world_.log(), {});
        }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner && !r->state.done) {
            r->state.cancelled = true;
            if (!r->state.running) finishRoutine(r->state, world_.log(), {});
        }
}

void Scheduler::resumeRoutines(bool endOfFramePass) {
    const std::size_t count = routines_.size();
    const auto frame = world_.time().frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        RoutineState& s = e.state;
        if (s.done || s.running) continue;
        if (e.ownerToken.expired()) {
            s.cancelled = true;
            finishRoutine(s, world_.log(), {});
            continue;
        }
        const RoutineWait& w = s.wait;
        bool ready = false;
        if (endOfFramePass) {
            ready = w.kind == RoutineWait::Kind::EndOfFrame && w.frame <= frame;
        } else {
            switch (w.kind) {
            case RoutineWait::Kind::Seconds: ready = frame > w.frame && world_.time().time() >= w.until; break;
            case RoutineWait::Kind::RealSeconds: ready = frame > w.frame && world_.time().realtime() >= w.until; break;
            case RoutineWait::Kind::NextFrame: ready = frame > w.frame; break;
            case RoutineWait::Kind::Condition: ready = !w.condition || w.condition(); break;
            case RoutineWait::Kind::None: ready = true; break;
            case RoutineWait::Kind::EndOfFrame: break;
            }
        }
        if (!ready) continue;
        s.wait = {};
        s.running = true;
        s.current.resume();
        s.running = false;
        if (s.done || s.cancelled) finishRoutine(s, world_.log(), ownerName(e.owner));
    }
}

void Scheduler::invoke(Component& owner, std::string_view name, float delay, float period) {
    if (owner.dead_) return;
    if (!owner.hasMethod(name)) {
        world_.log().error("Trying to invoke method " + owner.typeName() + "." + std::string(name) +
                           " couldn't be called.");
        return;
    }
    InvokeEntry e;
    e.owner = &owner;
    e.ownerToken = owner.lifeToken();
    e.name = std::string(name);
    e.due = world_.time().time() + std::max(0.0f, delay);
    // A repeating call needs a positive period; anything smaller repeats every frame.
    e.period = period < 0 ? -1.0f : std::max(period, 1e-4f);
    invokes_.push_back(std::move(e));
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    for (auto& e : invokes_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void Scheduler::cancel(const Component& owner) {
    for (auto& e : invokes_)
        if (e.owner == &owner) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && e.name == name && !e.ownerToken.expired();
    });
}

bool Scheduler::isInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && !e.ownerToken.expired();
    });
}

void Scheduler::runDueInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (e.ownerToken.expired()) {
            e.cancelled = true;
            continue;
        }
        if (world_.time().time() < e.due) continue;
        Component* owner = e.owner;
        const std::string name = e.name;
        if (e.period < 0) {
            e.cancelled = true;
        } else {
            e.due += e.period;
            if (e.due < world_.time().time()) e.due = world_.time().time() + e.period;
        }
        // The call may schedule more calls, so `e` must not be used past this point.
        world_.guarded(*owner, "invoke", [&] { owner->callMethod(name); });
    }
}

} // namespace eng
