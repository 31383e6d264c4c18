#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.hpp"

namespace game {

// The one animation graph every dog plays. Each trigger the dog's animation driver sends enters
// the state of the same name from any state; the paired clips lead on by themselves (sitting down
// ends in "Sitting", starting to eat in "Eating", standing up, finishing a meal and every one-shot
// end in "IdleA"). The walk's bools ("Idle", "Walk", "Run", "Back") pick the matching loop.
class DogAnimation {
public:
    // The graph's states, in the order it declares them; None is no state of the graph.
    enum Clip : int {
        None,
        IdleA,
        IdleB,
        IdleC,
        Walk,
        Run,
        WalkBack,
        HitLeft,
        HitRight,
        HitBack,
        HitFront,
        SitDown,
        Sitting,
        StandUp,
        StartEat,
        Eating,
        EatEnd,
        Listen,
        Speak,
        Jump,
        Hit,
        kClipCount
    };

    // Built on first use and shared by every animator.
    static std::shared_ptr<const eng::AnimatorController> Controller();
    // The clip of a state name; None for a name the graph lacks.
    static Clip ClipOf(const std::string& stateName);
    // Seconds one play-through of the clip lasts; 0 for None or out of range.
    static float ClipLength(int clip);
};

} // namespace game
