#pragma once
#include <string>
#include <vector>

namespace eng {

// The data graph an Animator runs: named states with a clip length and a loop flag, and
// transitions fired by a trigger, a bool, or the end of the state's clip. Built once per model
// and shared by every animator that plays it.
struct AnimatorController {
    struct State {
        std::string name;
        float length = 1.0f; // seconds of one play-through at speed 1
        bool loop = true;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::string trigger; // empty: needs no trigger
        std::string boolName;
        bool boolValue = true;
        float exitTime = -1; // >= 0: only once the state's normalised time reaches it
    };

    std::vector<State> states; // the first one is the entry state
    std::vector<Transition> transitions;

    AnimatorController& state(std::string name, float length, bool loop) {
        states.push_back({std::move(name), length, loop});
        return *this;
    }
    AnimatorController& onTrigger(std::string from, std::string trigger, std::string to) {
        transitions.push_back({std::move(from), std::move(to), std::move(trigger), {}, true, -1});
        return *this;
    }
    AnimatorController& onBool(std::string from, std::string boolName, bool value, std::string to) {
        transitions.push_back({std::move(from), std::move(to), {}, std::move(boolName), value, -1});
        return *this;
    }
    // When a clip has played through once, go on to `to` (a sit-down ends in sitting).
    AnimatorController& afterEnd(std::string from, std::string to) {
        transitions.push_back({std::move(from), std::move(to), {}, {}, true, 1.0f});
        return *this;
    }

    const State* find(const std::string& name) const {
        for (const State& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

} // namespace eng
