/*
 * Turns requests such as walk, run, sit or eat into triggers on the dog's animator. The named
 * starters go through PlayAnimation, which ignores a repeat of the last name, so a caller may ask
 * again on each step, as PLayerMove::onFixedUpdate does. The idle starters first draw a name from
 * a list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace game {

// Plays the dog's named animations by setting triggers on its animator, never re-sending the
// trigger that is already playing.
class PlayerAniController : public eng::Clonable<PlayerAniController> {
public:
    eng::Ref<eng::Animator> gameobj_animtor;
    std::vector<std::string> default_idle{"IdleA", "IdleB", "IdleC"};
    std::vector<std::string> default_outdooridle{"IdleA"};
    // These names are sent to the animator unchanged, so each has to match a trigger defined
    // there.
    std::string pet_run = "Run";
    std::string pet_walk = "Walk";
    std::string pet_walkback = "WalkBack";
    std::string pet_hitleft = "HitLeft";
    std::string pet_hitright = "HitRight";
    std::string pet_hitback = "HitBack";
    std::string pet_hitfront = "HitFront";
    std::string pet_sitdown = "SitDown";
    std::string pet_standup = "StandUp";
    std::string pet_starteat = "StartEat";
    std::string pet_endeat = "EatEnd";
    std::string pet_listen = "Listen";
    std::string pet_speak = "Speak";
    // Last name sent through PlayAnimation, empty before the first. It is not cleared here when a
    // clip ends, so the same name goes out again only after a different one. PlayAnimationTrigger
    // and the bool overload leave it as it is.
    std::string m_currentAniClip;

    void onStart() override;

    void PlayAnimation(const std::string& clipName);
    void PlayAnimationTrigger(const std::string& trigger);
    void PlayAnimation(const std::string& boolName, bool value);
    bool IsAnimationPlaying() const;

    void MStartIdleAnimation() { PlayRandom(default_idle); }
    void MStartOutDoorIdleAnimation() { PlayRandom(default_outdooridle); }
    void MStartRun() { PlayAnimation(pet_run); }
    void MStartWalk() { PlayAnimation(pet_walk); }
    void MStartBack() { PlayAnimation(pet_walkback); }
    void MStartHitLeft() { PlayAnimation(pet_hitleft); }
    void MStartHitRight() { PlayAnimation(pet_hitright); }
    void MStartHitBack() { PlayAnimation(pet_hitback); }
    void MStartHitFront() { PlayAnimation(pet_hitfront); }
    void MStartSitDown() { PlayAnimation(pet_sitdown); }
    void MStartStandUp() { PlayAnimation(pet_standup); }
    void MStartStartEat() { PlayAnimation(pet_starteat); }
    void MStartEndEat() { PlayAnimation(pet_endeat); }
    void MStartMicListenAnimation() { PlayAnimation(pet_listen); }
    void MStartMicSpeakAnimation() { PlayAnimation(pet_speak); }

private:
    void PlayRandom(const std::vector<std::string>& names);
};

} // namespace game
