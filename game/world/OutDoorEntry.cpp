/*
 * Puts a Walk button over the room that leads to the outdoor scene. buildOutDoorEntry makes the
 * canvas, the component and the button and links them; from then on onUpdate shows the button only
 * while there is a dog to take. ButtonWalk looks the dog up again at the press.
 */
#include "game/world/OutDoorEntry.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/content/Style.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

namespace {
// The dog that goes out: the current one, or before any is picked the first shown, which is
// the one the walk takes when no dog has been picked.
PLayerBase* dogToWalk() {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster) return nullptr;
    if (PLayerBase* dog = roster->GetCurrentPlayer()) return dog;
    return roster->GetPlayerLength() > 0 ? roster->GetCurrentPlayer(0) : nullptr;
}
} // namespace

void OutDoorEntry::onUpdate() {
    eng::ifLive(button, [](eng::Object& b) {
        const bool show = dogToWalk() != nullptr;
        if (b.activeSelf() != show) b.setActive(show);
    });
}

void OutDoorEntry::ButtonWalk() {
    AudioManager::PlayButtonClick();
    PLayerBase* dog = dogToWalk();
    PlayerInfo* info = dog ? dog->info.get() : nullptr;
    // The click has already sounded, but a dog without a profile or with no energy left does not
    // go out.
    if (!info || info->Energy() <= 0) return;
    eng::ifLive(SceneController::instance, [](SceneController& c) { c.LoadingScene("Scene_OutDoor"); });
}

void buildOutDoorEntry(eng::World& world) {
    using namespace style;
    eng::UiCanvas& canvas = style::canvas(world, "OutDoorEntryCanvas", 6);
    auto& entry = canvas.object().addComponent<OutDoorEntry>();
    eng::UiButton& walk = button(canvas.object(), "ButtonOutDoor", {0, 0, 170, 64}, "Walk", ButtonKind::Primary, "paw");
    walk.setAnchor({1, 1});
    // 85 and 32 are half of the 170 by 64 button, which leaves a margin of 36 to the anchored
    // corner.
    walk.setPosition({-36 - 85, -36 - 32});
    walk.addListener(entry, &OutDoorEntry::ButtonWalk);
    walk.object().setActive(false);
    entry.button = &walk.object();
}

} // namespace game
