/*
 * Builds SDL events by hand, passes them through SdlInput into an engine Input, and checks what a
 * game would then read: pointer, touches, keys and direction, plus the screenshot and quit
 * requests kept by SdlInput. One feed() call stands for one frame, and state carries over between
 * feeds, so a press in one frame can be held, repeated or released in a later one. The test
 * framework makes a new fixture for each test, so nothing is left pressed from the test before.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.hpp"
#include "platform/SdlInput.hpp"

namespace {

using eng::Key;
using eng::Vec2;

// A window of 1280x720 points on a framebuffer of twice that (a high-density screen).
const Vec2 kWindow{1280, 720}, kDrawable{2560, 1440};

// Takes window points counted from the top left, as SDL reports them. The event starts zeroed, so
// fields not set here are 0.
SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// Unlike the mouse, x and y are fractions of the window from 0 to 1, with y growing downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The order matters: beginFrame comes before the events and finishFrame after them. Press and
    // release edges last one frame, so a test must check them before it feeds again.
    void feed(std::initializer_list<SDL_Event> events) {
        input.beginFrame();
        for (const SDL_Event& e : events) sdl.handle(e, input, kWindow, kDrawable);
        sdl.finishFrame(input);
    }
    platform::SdlInput sdl;
    eng::Input input;
};

TEST_F(SdlInputTest, MouseIsThePointerInFramebufferPixelsWithYUp) {
    feed({mouseButton(true, 100, 50)});
    EXPECT_TRUE(input.pointerDown());
    // The point (100, 50) doubles to (200, 100) in framebuffer pixels, then y is flipped: 1440 -
    // 100 = 1340.
    EXPECT_EQ(input.pointerPosition(), Vec2(200, 1440 - 100));
    ASSERT_EQ(input.touchCount(), 1); // the mouse drives touch 0
    EXPECT_EQ(input.touch(0)->position, Vec2(200, 1340));
    feed({mouseButton(false, 100, 50)});
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(SdlInputTest, FingersBecomeTouchesAndTheirSlotsAreReused) {
    feed({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0)->position, Vec2(640, 1080)); // y up: a quarter from the top
    EXPECT_EQ(input.touch(0)->phase, eng::TouchPhase::Began);
    const int firstId = input.touch(0)->fingerId, secondId = input.touch(1)->fingerId;
    EXPECT_NE(firstId, secondId);
    feed({finger(SDL_FINGERMOTION, 9001, 0.3f, 0.25f), finger(SDL_FINGERUP, 42, 0.5f, 0.5f)});
    EXPECT_EQ(input.touch(0)->phase, eng::TouchPhase::Moved);
    // A lifted finger is still listed in the frame of its release, with phase Ended.
    EXPECT_EQ(input.touch(1)->phase, eng::TouchPhase::Ended);
    // A new finger takes the freed slot, so ids stay small.
    feed({finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f)});
    // Finger 9001 is still down and keeps its slot, so finger 77 comes last and gets the id that
    // finger 42 had.
    EXPECT_EQ(input.touch(input.touchCount() - 1)->fingerId, secondId);
    // Motion of a finger never seen down is ignored.
    feed({finger(SDL_FINGERMOTION, 12345, 0.9f, 0.9f)});
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(SdlInputTest, KeysBackButtonDirectionScreenshotAndQuit) {
    feed({key(true, SDLK_ESCAPE), key(true, SDLK_w), key(true, SDLK_RIGHT)});
    EXPECT_TRUE(input.keyDown(Key::Escape));
    // W gives the y of 1 and the right arrow the x of 1, so letters and arrows add up to one
    // direction.
    EXPECT_EQ(input.controllerDirection(), Vec2(1, 1));
    feed({key(true, SDLK_ESCAPE, true)}); // auto-repeat is not a new press
    EXPECT_FALSE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.key(Key::Escape));
    feed({key(false, SDLK_ESCAPE), key(false, SDLK_w), key(false, SDLK_RIGHT)});
    EXPECT_TRUE(input.keyUp(Key::Escape));
    EXPECT_EQ(input.controllerDirection(), Vec2(0, 0));

    EXPECT_FALSE(sdl.takeScreenshotRequest());
    feed({key(true, SDLK_F12)});
    EXPECT_TRUE(sdl.takeScreenshotRequest());
    // Taking the request clears it, so one press gives one screenshot.
    EXPECT_FALSE(sdl.takeScreenshotRequest());

    EXPECT_FALSE(sdl.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed({quit});
    EXPECT_TRUE(sdl.quitRequested());
}

// No key-up or button-up event is fed here: the focus event alone has to release both.
TEST_F(SdlInputTest, LosingFocusReleasesEverything) {
    feed({key(true, SDLK_a), mouseButton(true, 10, 10)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed({focus});
    EXPECT_FALSE(input.key(Key::A));
    EXPECT_FALSE(input.pointerHeld());
}

TEST(SdlInputKeys, MapLettersDigitsAndFunctionKeys) {
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_a), Key::A);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_z), Key::Z);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_0), Key::Num0);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_KP_5), Key::Num5);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_F12), Key::F12);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_AC_BACK), Key::Escape);
    EXPECT_EQ(platform::SdlInput::keyFromSdl(SDLK_CAPSLOCK), Key::Unknown);
}

} // namespace
