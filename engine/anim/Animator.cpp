/*
 * Runs a state graph one tick at a time: the clock of the current state moves on, then at most one
 * transition may enter another state. Game code steers it through triggers and bools, which the
 * transitions' conditions read. The current state is a pointer into the controller's own list, so
 * it is valid only while the held shared pointer keeps that graph alive.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

namespace {
const std::string kNoState;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The old pointer belongs to the previous graph, and nothing would replace it if the new
    // controller is null or has no states. Bools survive the swap, triggers do not.
    current_ = nullptr;
    triggers_.clear();
    if (controller_ && !controller_->states.empty()) enter(controller_->states.front());
}

void Animator::setTrigger(const std::string& name) {
    if (!isTriggerSet(name)) triggers_.push_back(name);
}

void Animator::resetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::setBool(const std::string& name, bool value) {
    for (BoolParam& b : bools_)
        if (b.name == name) {
            b.value = value;
            return;
        }
    bools_.push_back({name, value});
}

bool Animator::getBool(const std::string& name) const {
    for (const BoolParam& b : bools_)
        if (b.name == name) return b.value;
    return false;
}

const std::string& Animator::currentStateName() const { return current_ ? current_->name : kNoState; }

float Animator::normalizedTime() const {
    if (!current_) return 0;
    // A clip of length 0 counts as finished, so an exit time of 1 is met on the next tick.
    return current_->length > 0 ? timeInState_ / current_->length : 1.0f;
}

bool Animator::isLooping() const { return current_ && current_->loop; }

bool Animator::play(const std::string& stateName) {
    const AnimatorController::State* s = controller_ ? controller_->find(stateName) : nullptr;
    if (!s) return false;
    enter(*s);
    return true;
}

void Animator::onUpdate() { tick(world().time().delta()); }

void Animator::tick(float seconds) {
    if (!current_) return;
    timeInState_ += seconds * speed;
    takeTransition();
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    if (!t.trigger.empty() && !isTriggerSet(t.trigger)) return false;
    if (!t.boolName.empty() && getBool(t.boolName) != t.boolValue) return false;
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
    // A transition with no condition at all never fires.
    return !t.trigger.empty() || !t.boolName.empty() || t.exitTime >= 0;
}

bool Animator::takeTransition() {
    const auto consider = [this](bool anyState) {
        for (const AnimatorController::Transition& t : controller_->transitions) {
            if (t.from.empty() != anyState || (!anyState && t.from != current_->name)) continue;
            // Without this, an any-state transition on a bool that stays true would restart its
            // own target on each tick.
            if (t.to == current_->name && t.trigger.empty()) continue;
            if (!conditionsHold(t)) continue;
            const AnimatorController::State* target = controller_->find(t.to);
            // An unknown target is passed over before the trigger is used up, so a later
            // transition can still take it.
            if (!target) continue;
            if (!t.trigger.empty()) resetTrigger(t.trigger);
            enter(*target);
            return true;
        }
        return false;
    };
    return consider(true) || consider(false);
}

void Animator::enter(const AnimatorController::State& state) {
    current_ = &state;
    timeInState_ = 0;
    ++stateSerial_;
}

} // namespace eng
