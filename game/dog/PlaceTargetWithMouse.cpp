/*
 * Turns a tap on the floor into a mark, a delayed arrow and an order to the current dog. The order
 * goes out at once on each tap, while the arrow waits for the burst to end.
 */
#include "game/dog/PlaceTargetWithMouse.hpp"

#include "engine/core/World.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

void PlaceTargetWithMouse::ClickGround(eng::Vec3 point) {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster) return;
    eng::ifLive(target, [&](eng::Object& mark) { mark.transform().setPosition(point); });
    stopRoutine(burst_);
    // Replacing the pending wait is what merges a burst: taps at 0, 0.1 and 0.2 seconds show one
    // arrow, at 0.45.
    burst_ = startRoutine(showArrowAfterBurst(point));
    // The mark is where the picked dog goes: by itself when acting on its own, walked there
    // when the player steers it.
    PLayerBase* dog = roster->GetCurrentPlayer();
    // With no dog picked, the tap still moves the mark and shows the arrow.
    if (!dog) return;
    // The enabled component tells who controls the dog. A frozen dog has both switched off, so it
    // ignores the tap.
    if (auto* move = dog->getComponent<PLayerMove>(); move && move->enabled())
        move->WalkTo(point);
    else if (auto* ai = dog->getComponent<PLayerIndoorAI>(); ai && ai->enabled() && target)
        ai->SetTarget(&target->transform(), nullptr, false);
}

eng::Routine PlaceTargetWithMouse::showArrowAfterBurst(eng::Vec3 point) {
    ++tap_count;
    co_await eng::seconds(kBurstWait);
    tap_count = 0;
    burst_ = 0;
    const eng::Object* arrow = _effect_arrow.get();
    if (!arrow) co_return;
    const eng::Vec3 at = (target ? target->transform().position() : point) + eng::Vec3{0, kArrowLift, 0};
    eng::Object& copy = world().instantiate(*arrow, at, eng::Quat{1, 0, 0, 0});
    world().destroy(copy, kArrowSeconds);
}

} // namespace game
