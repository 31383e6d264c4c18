/*
 * Handles a bowl visit in two halves: the drop sends the dog and pours at once, and the dog's
 * later arrival turns it to the bowl and calls startMeal, which the food and water bowls override.
 */
#include "game/care/BowlReaction.hpp"

#include "game/dog/PLayerBaseAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

void BowlReaction::onCreate() {
    // Fills in only an unset position, so a scene's own choice is kept.
    if (!_face_position) _face_position = &object();
}

void BowlReaction::PlayerClick() {
    eng::ifLive(PlayerIndoorManager::instance, [&](PlayerIndoorManager& r) { r.SetPLayerReaction(this, false); });
    eng::ifLive(_GiveFood, [](eng::ParticleEmitter& pour) {
        pour.object().setActive(true);
        pour.play();
    });
    if (_givefood_clip) AudioManager::PlaySound(_givefood_clip);
    // The wait counts from the pour, not from the dog: poured at 0 s, the contents show at 0.5 s,
    // and an arrival at 2 s hides them at 5.5 s.
    startRoutine(WaitFoodVisible(true, kShowAfterPour));
}

void BowlReaction::SetPLayerReaction(PLayerBaseAI& dog) {
    if (eng::Object* at = _move_position.get()) dog.SetTarget(&at->transform(), this, false);
}

void BowlReaction::PLayerReactionEnd(PLayerBaseAI& dog) {
    if (eng::Object* face = _face_position.get()) dog.PLayerReactionEnd(&face->transform());
    startMeal(dog);
    startRoutine(WaitFoodVisible(false, kHideAfterArrival));
}

// Each pour and each arrival waits on its own; a later one does not cancel an earlier one.
eng::Routine BowlReaction::WaitFoodVisible(bool visible, float seconds) {
    co_await eng::seconds(seconds);
    eng::ifLive(_food, [&](eng::Object& food) { food.setActive(visible); });
}

} // namespace game
