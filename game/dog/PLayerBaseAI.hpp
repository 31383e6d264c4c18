#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/nav/NavAgent.hpp"
#include "game/dog/PLayerBase.hpp"

namespace game {

class BaseReaction;

// The dog's own behaviour: a state machine whose timed states count up and end at their
// maximum. Entering a state arms its per-frame check; ending it disarms it, so a state that
// ended waits there until something enters the next one.
class PLayerBaseAI : public eng::Clonable<PLayerBaseAI, PLayerBase> {
public:
    enum class PlayerState { Move = 0, Idle = 1, Sit = 2, Bristles = 3, EatFood = 4, EatWater = 5, Wash = 6 };

    PlayerState _current_state = PlayerState::Idle;
    float time_add = 0;
    eng::Ref<eng::NavAgent> agent;
    bool is_can_check = false;
    float idle_time_max = 15;
    float sit_time_max = 20;
    float eatfood_time_max = 5;
    float eatwater_time_max = 5;

    void onCreate() override;
    void CheckPlayerState() override;

    virtual void ChangeToIdle();
    virtual void CheckIdle();
    virtual void CheckIdleEnd() { is_can_check = false; }
    virtual void ChangeToMove();
    virtual void CheckMove() {}
    virtual void CheckMoveEnd() { is_can_check = false; }
    virtual void ChangeToSit();
    virtual void CheckSit();
    virtual void CheckSitEnd() { is_can_check = false; }
    virtual void ChangeToBristles();
    virtual void CheckBristles() {}
    virtual void CheckBristlesEnd() { is_can_check = false; }
    virtual void ChangeToEatFood();
    virtual void CheckEatFood();
    virtual void CheckEatFoodEnd() { is_can_check = false; }
    virtual void ChangeToEatWater();
    virtual void CheckEatWater();
    virtual void CheckEatWaterEnd() { is_can_check = false; }
    virtual void ChangeToWash();
    virtual void CheckWash() {}
    virtual void CheckWashEnd() { is_can_check = false; }
    virtual void SetTarget(eng::Transform* target, BaseReaction* reaction, bool is_run);
    virtual void PLayerReactionEnd(eng::Transform* face_position);

    // Counts every state entered, so a routine that waited can tell whether the dog has moved
    // on to something else meanwhile.
    std::uint64_t stateSerial() const { return stateSerial_; }

protected:
    void enter(PlayerState state, bool resetTimer);
    // Adds the frame time; true once the state's time is up.
    bool timeUp(float max);

private:
    std::uint64_t stateSerial_ = 0;
};

} // namespace game
