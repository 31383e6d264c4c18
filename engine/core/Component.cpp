/*
 * Implements the parts of a component that need the full World: enabling goes to the lifecycle,
 * while routines and timed calls go to the scheduler. Named methods are looked up in the
 * component's own list of bindings.
 */
#include "engine/core/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/World.hpp"

namespace eng {

// Copies just the bindings and the enabled flag. Owner, serial and lifecycle flags keep their
// defaults, so the copy begins unattached and uncreated; the bindings still work because they take
// the component as an argument.
Component::Component(const Component& other) : Live(other), methods_(other.methods_), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object only the flag changes; it is read when the component is activated.
    if (object_ && !dead_) world().lifecycle().enabledChanged(*this);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is freed here; freeing null on failure
    // does nothing.
    std::free(demangled);
    return name;
}

// Needs an attached component, since world() goes through object_.
RoutineId Component::startRoutine(Routine routine) { return world().scheduler().start(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }

bool Component::hasMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return true;
    return false;
}

// Bindings are searched in the order they were made, so the first one wins if a name was bound
// twice.
bool Component::callMethod(std::string_view name) {
    for (const auto& m : methods_)
        if (m.name == name) {
            m.call(*this);
            return true;
        }
    return false;
}

void Component::invoke(std::string_view name, float delay) { world().scheduler().invoke(*this, name, delay, -1.0f); }
void Component::invokeRepeating(std::string_view name, float delay, float period) {
    world().scheduler().invoke(*this, name, delay, period);
}
void Component::cancelInvoke(std::string_view name) { world().scheduler().cancel(*this, name); }
void Component::cancelInvoke() { world().scheduler().cancel(*this); }
bool Component::isInvoking(std::string_view name) const { return world().scheduler().isInvoking(*this, name); }
bool Component::isInvoking() const { return world().scheduler().isInvoking(*this); }

} // namespace eng
