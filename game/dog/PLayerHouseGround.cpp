/*
 * Turns a tap on a kennel's floor into a request to select the dog with that kennel's player_tag.
 */
#include "game/dog/PLayerHouseGround.hpp"

#include "engine/core/World.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

namespace {
constexpr float kTappableAfter = 2.0f;
}

void PLayerHouseGround::onStart() { startRoutine(allowTouch()); }

eng::Routine PLayerHouseGround::allowTouch() {
    co_await eng::seconds(kTappableAfter);
    _is_can_touch = true;
}

void PLayerHouseGround::Click() {
    if (!_is_can_touch) return;
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    // While a dog is current, a tap on another kennel must not switch to its dog. Without a roster
    // the request still goes on to the controller.
    if (roster && roster->GetCurrentPlayer()) return;
    eng::ifLive(GameIndoorControl::instance,
                [&](GameIndoorControl& control) { control.SetGameMapModelToSlectPlayerModel(player_tag, false); });
}

} // namespace game
