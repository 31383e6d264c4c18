/*
 * Teaches the left, right and up swipes one after another before the run begins. onEnable either
 * goes straight to StartRun or clears the course and arms the first step; onUpdate moves on only
 * when the awaited swipe arrives, with one step flag set at a time. StartRun swaps the tutorial
 * panel for the HUD, starts the game and disables this component.
 */
#include "game/runner/Tutorials.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/MainMenuScreens.hpp"

namespace game {

namespace {
void show(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& obj) { obj.setActive(on); });
}
} // namespace

void Tutorials::onEnable() {
    if (!GCScript) GCScript = GameController::Static;
    eng::Prefs& prefs = world().prefs();
    const int shown = prefs.getInt("tutorials", 0);
    // The counter reads 0 and 1 for the two lessons and 2 from then on, which skips them.
    if (shown > 1) {
        StartRun();
        eng::ifLive(swipeInfo, [](eng::UiLabel& l) { l.text.clear(); });
        return;
    }
    MainMenuScreens::currentScreen = MenuScreens::Tutorials;
    // The course stays clear while the swipes are learnt; the run proper starts after them. The
    // narrow road brings its obstacles with its pieces: those laid so far are taken up.
    eng::ifLive(GCScript, [](GameController& g) {
        g.cancelInvoke("GenerateObstacles");
        g.cancelInvoke("GeneratePowerUps");
    });
    for (eng::Object* lot : world().findAllWithTag("Destroy")) world().destroy(*lot);
    show(hud, false);
    show(tutorialParent, true);
    showHint(swipeLeft_Obj);
    eng::ifLive(swipeInfo, [](eng::UiLabel& l) { l.text = "Swipe to Move"; });
    // Counted when the lesson begins, so one that is broken off uses up a showing too.
    prefs.setInt("tutorials", shown + 1);
    swipeLeft = true;
    swipeRight = swipeUp = swipeDown = false;
    showTuto = true;
}

void Tutorials::showHint(const eng::Ref<eng::Object>& hint) {
    // Compares addresses, not the objects referred to: the argument must be one of these four
    // members, as a copy would hide all the hints.
    for (const auto* h : {&swipeLeft_Obj, &swiperight_Obj, &swipeUp_Obj, &swipeDown_Obj}) show(*h, h == &hint);
}

void Tutorials::onUpdate() {
    if (!showTuto) return;
    const eng::Input& in = world().input();
    InputController* input = InputController::Static.get();
    // Takes a key press or the touch flag for one direction. The flag is cleared in either case,
    // so a swipe is used once and cannot count again in a later frame.
    auto swiped = [&](eng::Key key, bool InputController::*flag) {
        const bool hit = in.keyDown(key) || (input && input->*flag);
        if (input) input->*flag = false;
        return hit;
    };
    // The else-if chain handles at most one step per frame, and a step that is still waiting
    // returns without changing the hint.
    if (swipeLeft) {
        if (!swiped(eng::Key::Left, &InputController::swipeLeft)) return;
        swipeLeft = false;
        swipeRight = true;
        showHint(swiperight_Obj);
        eng::ifLive(swipeInfo, [](eng::UiLabel& l) { l.text = "Swipe to Move"; });
    } else if (swipeRight) {
        if (!swiped(eng::Key::Right, &InputController::swipeRight)) return;
        swipeRight = false;
        swipeUp = true;
        showHint(swipeUp_Obj);
        eng::ifLive(swipeInfo, [](eng::UiLabel& l) { l.text = "Swipe up to Jump"; });
    } else if (swipeUp) {
        // Written out instead of using the helper because two keys, Up and Space, count as this
        // swipe.
        const bool up = in.keyDown(eng::Key::Up) || in.keyDown(eng::Key::Space) || (input && input->swipeUp);
        if (input) input->swipeUp = false;
        if (!up) return;
        swipeUp = false;
        eng::ifLive(swipeInfo, [](eng::UiLabel& l) { l.text = "Swipe Down to Roll"; });
        // The run starts right after the up swipe, with no wait for a downward one.
        StartRun();
    }
}

void Tutorials::StartRun() {
    showTuto = false;
    show(hud, true);
    show(tutorialParent, false);
    MainMenuScreens::currentScreen = MenuScreens::HudMenu;
    eng::ifLive(GCScript, [](GameController& g) { g.ON_GAME_Start(); });
    setEnabled(false);
}

} // namespace game
