/*
 * Runs the dog's state machine: the frame update in PLayerBase calls CheckPlayerState, which hands
 * over to the check of the current state. Timed checks add up frame time through timeUp and then
 * call their End method, while the ChangeTo methods go through enter, which arms the check again.
 */
#include "game/dog/PLayerBaseAI.hpp"

#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"

namespace game {

void PLayerBaseAI::onCreate() {
    PLayerBase::onCreate();
    agent = getComponent<eng::NavAgent>();
}

void PLayerBaseAI::CheckPlayerState() {
    if (!is_can_check) return;
    switch (_current_state) {
    case PlayerState::Move: CheckMove(); break;
    case PlayerState::Idle: CheckIdle(); break;
    case PlayerState::Sit: CheckSit(); break;
    case PlayerState::Bristles: CheckBristles(); break;
    case PlayerState::EatFood: CheckEatFood(); break;
    case PlayerState::EatWater: CheckEatWater(); break;
    case PlayerState::Wash: CheckWash(); break;
    }
}

void PLayerBaseAI::enter(PlayerState state, bool resetTimer) {
    _current_state = state;
    // A count left over from the last state, say 12 s of idling, would otherwise shorten the next
    // one. Move has no time limit and leaves the count alone.
    if (resetTimer) time_add = 0;
    is_can_check = true;
    ++stateSerial_;
}

// With 0.02 s frames an idle of 15 s ends after about 750 calls. The result stays true until the
// count is reset, so the End method must disarm the check to run once.
bool PLayerBaseAI::timeUp(float max) {
    time_add += world().time().delta();
    return time_add >= max;
}

void PLayerBaseAI::ChangeToIdle() { enter(PlayerState::Idle, true); }
void PLayerBaseAI::ChangeToMove() { enter(PlayerState::Move, false); }
void PLayerBaseAI::ChangeToSit() { enter(PlayerState::Sit, true); }
void PLayerBaseAI::ChangeToBristles() { enter(PlayerState::Bristles, true); }
void PLayerBaseAI::ChangeToEatFood() { enter(PlayerState::EatFood, true); }
void PLayerBaseAI::ChangeToEatWater() { enter(PlayerState::EatWater, true); }
void PLayerBaseAI::ChangeToWash() { enter(PlayerState::Wash, true); }

void PLayerBaseAI::CheckIdle() {
    if (timeUp(idle_time_max)) CheckIdleEnd();
}
void PLayerBaseAI::CheckSit() {
    if (timeUp(sit_time_max)) CheckSitEnd();
}
void PLayerBaseAI::CheckEatFood() {
    if (timeUp(eatfood_time_max)) CheckEatFoodEnd();
}
void PLayerBaseAI::CheckEatWater() {
    if (timeUp(eatwater_time_max)) CheckEatWaterEnd();
}

void PLayerBaseAI::SetTarget(eng::Transform*, BaseReaction*, bool) {}
void PLayerBaseAI::PLayerReactionEnd(eng::Transform*) {}

} // namespace game
