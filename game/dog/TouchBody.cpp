/*
 * Turns a tap on a body part into picking a dog or petting the current one. Click asks the roster
 * for a current dog: without one it passes this part's owner tag to the indoor control, otherwise
 * it checks that dog's energy, plays a reaction and calls PetDog.
 */
#include "game/dog/TouchBody.hpp"

#include "engine/core/World.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/Petting.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {

namespace {
constexpr float kTouchAfter = 2.0f;
constexpr int kEnergyAlarm = 1;
} // namespace

void TouchBody::onStart() { startRoutine(allowTouch()); }

eng::Routine TouchBody::allowTouch() {
    co_await eng::seconds(kTouchAfter);
    _is_can_touch = true;
}

int TouchBody::OwnerTag() const {
    // Climbs from the part itself towards the root; the nearest profile wins.
    for (const eng::Object* o = &object(); o; o = o->parent())
        if (const auto* info = o->getComponent<PlayerInfo>()) return info->GetPlayerTag();
    return player_tag;
}

void TouchBody::Click() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* current = roster ? roster->GetCurrentPlayer() : nullptr;
    if (!current) {
        // The delay holds back picking only; petting does not check it.
        if (!_is_can_touch) return;
        const int tag = OwnerTag();
        eng::ifLive(GameIndoorControl::instance,
                    [&](GameIndoorControl& c) { c.SetGameMapModelToSlectPlayerModel(tag, false); });
        return;
    }
    auto* info = current->getComponent<PlayerInfo>();
    if (!info) return;
    // At zero energy the alarm replaces both the reaction and the petting.
    if (info->GetEnergy() <= 0) {
        ScreenRequests::Alarm.raise(kEnergyAlarm);
        return;
    }
    PlayerAniController* ani = current->m_Animation.get();
    switch (CurrentType) {
    case TouchType::Heard:
        ScreenRequests::GuideDone.raise(5);
        // A missing animation controller skips just the movement; PetDog still runs.
        if (ani) ani->MStartHitBack();
        break;
    case TouchType::LeftFoot:
    case TouchType::RightFoot:
        if (ani) ani->MStartHitFront();
        break;
    case TouchType::Other: return;
    }
    PetDog(*this, *info);
}

} // namespace game
