/*
 * Puts a "Run" button on its own canvas and loads the runner scene when it is pressed. Build makes
 * the canvas, the component and the button; after that onUpdate sets on each frame whether the
 * button shows and whether it can be pressed. Run does the energy test again before it leaves the
 * scene.
 */
#include "game/runner/RunnerEntryButton.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/content/Style.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

namespace {
constexpr int kSortOrder = 4;
constexpr float kButtonWidth = 170, kButtonHeight = 64, kButtonMargin = 28;
} // namespace

RunnerEntryButton& RunnerEntryButton::Build(eng::World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "RunnerEntryCanvas", kSortOrder);
    auto& entry = canvas.object().addComponent<RunnerEntryButton>();
    eng::UiButton& b = style::button(canvas.object(), "ButtonRun", {0, 0, kButtonWidth, kButtonHeight}, "Run",
                                     style::ButtonKind::Primary, "play");
    b.setAnchor({1, 1});
    // The offset is the margin plus half the button, taken back from the anchored corner: x is -28
    // - 85 = -113 and y is -28 - 32 = -60.
    b.setPosition({-kButtonMargin - kButtonWidth * 0.5f, -kButtonMargin - kButtonHeight * 0.5f});
    b.addListener(entry, &RunnerEntryButton::Run);
    b.object().setActive(false);
    entry.button = &b;
    return entry;
}

bool RunnerEntryButton::available() const {
    // A missing roster, dog or info passes null down the chain, so each of them reads as not
    // available.
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    PlayerInfo* info = dog ? dog->info.get() : nullptr;
    return info && info->Energy() >= minimumEnergy;
}

void RunnerEntryButton::onUpdate() {
    eng::UiButton* b = button.get();
    if (!b) return;
    const bool selected = GameIndoorControl::_currentModel == GameModel::SelectPlayerModel &&
                          !PlayerIndoorManager::CurrentPlayerName.empty();
    if (b->object().activeSelf() != selected) b->object().setActive(selected);
    if (selected) b->interactable = available();
}

void RunnerEntryButton::Run() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    if (!available()) return;
    // ifLive tells whether there was a SceneController to call; without one the world loads the
    // scene directly.
    if (!eng::ifLive(SceneController::instance, [](SceneController& s) { s.LoadingScene("Scene_Runner"); }))
        world().loadScene("Scene_Runner");
}

} // namespace game
