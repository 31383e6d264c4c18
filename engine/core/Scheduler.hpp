#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.hpp"

namespace eng {

class Component;
class World;
using RoutineId = std::uint64_t;

// The routines and named calls of a World's components. A routine or call ends when stopped,
// when its component is destroyed, or when its scene unloads (which destroys the component);
// disabling the component does not end it.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait, at once.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);

    // A period below 0 calls once; otherwise the call repeats every `period` scaled seconds.
    void invoke(Component& owner, std::string_view name, float delay, float period);
    void cancel(const Component& owner, std::string_view name);
    void cancel(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;
    bool isInvoking(const Component& owner) const;

    // Frame step 8: due named calls, then routines waiting on time, a frame or a condition.
    void runDueInvokes();
    // Step 8 (endOfFrame false) or step 11 (true: routines waiting for the end of the frame).
    void resumeRoutines(bool endOfFrame);
    // Forgets finished routines and cancelled calls (end of frame).
    void compact();
    void clear();

private:
    struct RoutineEntry {
        RoutineState state;
        Component* owner = nullptr;
        std::weak_ptr<char> ownerToken;
    };
    struct InvokeEntry {
        Component* owner = nullptr;
        std::weak_ptr<char> ownerToken;
        std::string name;
        double due = 0;
        float period = -1; // < 0: call once
        bool cancelled = false;
    };

    World& world_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
};

} // namespace eng
