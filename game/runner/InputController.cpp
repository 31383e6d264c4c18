/*
 * Turns keys and pointer drags into the dog's moves while a run is in the Playing state. Side
 * moves and rolls go straight to playerScript, while a jump only raises isJump. A press takes
 * toucheCount from 0 to 1, then to -1 once its drag has been given a meaning, and the release
 * takes it back to 0.
 */
#include "game/runner/InputController.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

eng::Ref<InputController> InputController::Static;

void InputController::onCreate() { Static = this; }

void InputController::onDestroy() {
    if (Static == this) Static = nullptr;
}

InputController::Swipe InputController::Classify(eng::Vec2 start, eng::Vec2 end, float screenWidth, float sensitivity) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // On a screen 1080 wide with a sensitivity of 15, a drag has to be longer than 72 pixels;
    // exactly 72 is still None.
    if (std::sqrt(dx * dx + dy * dy) <= screenWidth / sensitivity) return Swipe::None;
    // A purely vertical drag has an infinite slope, which counts as steep.
    const float slope = dx != 0 ? std::abs(dy / dx) : INFINITY;
    // A drag of (30, 90) has slope 3 and is Up; (90, -30) has slope 1/3 and is Right. A slope of
    // exactly 1, as in (80, 80), fails all four tests and is Diagonal.
    if (dy > 0 && slope > 1) return Swipe::Up;
    if (dx > 0 && slope < 1) return Swipe::Right;
    if (dx < 0 && slope < 1) return Swipe::Left;
    if (dy < 0 && slope > 1) return Swipe::Down;
    return Swipe::Diagonal;
}

void InputController::onUpdate() {
    // The empty body makes ifLive a plain liveness test, so Static is followed only when it points
    // to something.
    const bool playing = eng::ifLive(GameController::Static, [](GameController&) {}) &&
                         GameController::Static->currentGameState == RunnerGameState::Playing;
    if (!playing) return;
    readKeys();
    trackSwipe();
}

void InputController::readKeys() {
    const eng::Input& in = world().input();
    if (in.keyDown(eng::Key::Space)) isJump = true;
    if (in.keyUp(eng::Key::Space)) isJump = false;
    if (in.keyDown(eng::Key::Down)) RollPlayer();
    if (in.keyDown(eng::Key::Right)) eng::ifLive(playerScript, [](PlayerController& p) { p.RightSideMoving(); });
    if (in.keyDown(eng::Key::Left)) eng::ifLive(playerScript, [](PlayerController& p) { p.LeftSideMoving(); });
}

void InputController::trackSwipe() {
    const eng::Input& in = world().input();
    const eng::Vec2 pointer = in.pointerPosition();
    present_Input_X = pointer.x;
    present_Input_Y = pointer.y;
    if (in.pointerDown() && toucheCount == 0) {
        swipe_Initial_X = pointer.x;
        swipe_Initial_Y = pointer.y;
        startMousePosition = pointer;
        toucheCount = 1;
    }
    // Tested on every frame of the press, so a swipe acts as soon as it is long enough, not on
    // release.
    if (toucheCount == 1) {
        swipe_Final_X = pointer.x;
        swipe_Final_Y = pointer.y;
        const eng::Vec2 start{swipe_Initial_X, swipe_Initial_Y};
        const eng::Vec2 end{swipe_Final_X, swipe_Final_Y};
        swipe_Distance = glm::length(end - start);
        angle = std::atan2(end.y - start.y, end.x - start.x);
        switch (Classify(start, end, in.screenSize().x, tSensitivity)) {
        case Swipe::None: break;
        case Swipe::Up:
            swipeUp = true;
            isJump = true;
            toucheCount = -1;
            break;
        case Swipe::Right:
            swipeRight = true;
            eng::ifLive(playerScript, [](PlayerController& p) { p.RightSideMoving(); });
            toucheCount = -1;
            break;
        case Swipe::Left:
            swipeLeft = true;
            eng::ifLive(playerScript, [](PlayerController& p) { p.LeftSideMoving(); });
            toucheCount = -1;
            break;
        case Swipe::Down:
            swipeDown = true;
            RollPlayer();
            toucheCount = -1;
            break;
        // Uses up the press too, so a slanted drag cannot become a side move by going on.
        case Swipe::Diagonal: toucheCount = -1; break;
        }
    }
    // Comes last, so a drag that ends in this frame has still been read.
    if (in.pointerUp()) toucheCount = 0;
}

void InputController::RollPlayer() {
    PlayerController* p = playerScript.get();
    if (!p) return;
    // In other states the roll is dropped and the mission count is left alone.
    if (p->CurrentState != PlayerStates::PlayerAlive && p->CurrentState != PlayerStates::powerJump) return;
    // Counts down, one for each roll made.
    world().prefs().setInt("MissionRoll/SlideCount", world().prefs().getInt("MissionRoll/SlideCount", 0) - 1);
    p->Slide_Roll();
    isDown = false;
}

} // namespace game
