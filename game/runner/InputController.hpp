#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PlayerController;

// The runner's controls: space, the down arrow and the side arrows, or one swipe per press.
class InputController : public eng::Clonable<InputController> {
public:
    static eng::Ref<InputController> Static;

    eng::Ref<PlayerController> playerScript;
    bool isJump = false;
    bool isDown = false;
    float swipe_Initial_X = 0, swipe_Final_X = 0;
    float swipe_Initial_Y = 0, swipe_Final_Y = 0;
    int toucheCount = 0; // 0 not tracking, 1 tracking, -1 this press already gave its swipe
    float present_Input_X = 0, present_Input_Y = 0;
    float angle = 0;
    float swipe_Distance = 0;
    float tSensitivity = 15; // a swipe is longer than the screen width over this
    eng::Vec2 startMousePosition{0};
    bool swipeDown = false, swipeUp = false, swipeRight = false, swipeLeft = false;

    enum class Swipe { None, Up, Right, Left, Down, Diagonal };
    // What a drag from start to end means on a screen this wide (pixels, y up).
    static Swipe Classify(eng::Vec2 start, eng::Vec2 end, float screenWidth, float sensitivity = 15);

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

    void RollPlayer();

private:
    void readKeys();
    void trackSwipe();
};

} // namespace game
