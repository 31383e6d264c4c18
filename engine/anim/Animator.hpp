#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace eng {

// Plays an AnimatorController: one current state whose time runs on scaled time times `speed`,
// moved on by the graph's transitions. Models read the state name and time to pose themselves.
//
// Rules, as a game expects them:
// - A trigger stays set until a transition uses it (or resetTrigger); setting it twice before
//   that sets it once.
// - At most one transition per frame. Any-state transitions are looked at first, then those of
//   the current state, each in the order they were added. Only a trigger can send the animator
//   into the state it is already in (which restarts it); a bool or clip end never does.
// - Normalised time is time in state / clip length and keeps counting past 1 (2.5 means two
//   loops and a half), for looping and one-shot states alike; a one-shot pose holds its end.
// - The animator evaluates after the game's updates (order key 1000), so a trigger set in any
//   update or routine of a frame shows in that frame's or the next frame's pose.
class Animator : public Clonable<Animator> {
public:
    float speed = 1.0f;

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    // Empty with no controller.
    const std::string& currentStateName() const;
    float normalizedTime() const;
    float timeInState() const { return timeInState_; }
    bool isLooping() const;
    // Counts every state change, so a pose can tell a restart of the same state.
    std::uint64_t stateSerial() const { return stateSerial_; }
    // Moves to a state at once, with its time at 0; false for a name the graph lacks.
    bool play(const std::string& stateName);

    // Advances the clock and takes at most one transition. The engine calls it once a frame;
    // tests may call it to step a bare animator.
    void tick(float seconds);

    int orderKey() const override { return 1000; }
    void onUpdate() override;

private:
    struct BoolParam {
        std::string name;
        bool value = false;
    };
    bool takeTransition();
    bool conditionsHold(const AnimatorController::Transition& t) const;
    void enter(const AnimatorController::State& state);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorController::State* current_ = nullptr;
    float timeInState_ = 0;
    std::uint64_t stateSerial_ = 0;
    std::vector<std::string> triggers_;
    std::vector<BoolParam> bools_;
};

} // namespace eng
