/*
 * Follows tweens from their start to a natural end, a replacement, a kill or the loss of their
 * target. A tween call gives an object a target value, a duration and options; advancing the world
 * moves the value on and runs onComplete at the end. Several tests therefore look once partway and
 * again past the end, counting callbacks in locals captured by reference. UiTween, the component
 * form, is started by showing its object or by playReverse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Tween.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiTween.hpp"
#include "support/TestWorld.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

TEST(Tween, CompletesAtItsDurationWithOneCallback) {
    test::TestWorld w;
    Object& ball = w->createObject("Ball");
    int done = 0;
    double doneAt = -1;
    const double startedAt = w->time().time();
    tween::moveTo(ball, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .onComplete = [&] {
                                               ++done;
                                               doneAt = w->time().time();
                                           }});
    // At 10 units a second, the tolerance of 0.2 below allows about 0.02 seconds of frame
    // rounding.
    w.advance(0.5);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 0.2f) << "halfway, linear";
    w.advance(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt - startedAt, 1.0, 1e-6) << "ends on the frame one second after it was made";
    EXPECT_EQ(ball.transform().position(), Vec3(10, 0, 0));
    w.advance(1);
    EXPECT_EQ(done, 1) << "the callback runs once";
}

TEST(Tween, ANewTweenOfTheSameKindReplacesTheOld) {
    test::TestWorld w;
    Object& box = w->createObject("Box");
    std::vector<std::string> calls;
    tween::moveTo(box, {10, 0, 0}, 1.0f, {.onComplete = [&] { calls.push_back("first move"); }});
    tween::scaleTo(box, {2, 2, 2}, 0.5f, {.onComplete = [&] { calls.push_back("scale"); }});
    w.advance(0.25);
    tween::moveTo(box, {0, 5, 0}, 0.5f, {.onComplete = [&] { calls.push_back("second move"); }});
    tween::valueTo(box, 0.0f, 1.0f, 0.2f, [](float) {}, {.onComplete = [&] { calls.push_back("value a"); }, .id = "a"});
    tween::valueTo(box, 0.0f, 1.0f, 0.3f, [](float) {}, {.onComplete = [&] { calls.push_back("value b"); }, .id = "b"});
    w.advance(1.5);
    // Measured from the first move, "value a" ends at 0.25 + 0.2 = 0.45, the scale at 0.5, "value
    // b" at 0.55 and the second move at 0.75. The world runs to 1.75, so the first move, due at
    // 1.0, would have called back had it not been replaced.
    EXPECT_EQ(calls, (std::vector<std::string>{"value a", "scale", "value b", "second move"}))
        << "the replaced move never calls back; other kinds and other ids run alongside";
    EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-5f);
    EXPECT_LT(box.transform().position().x, 10.0f) << "the second move started from where the first had got to";
    EXPECT_EQ(box.transform().localScale, Vec3(2));
}

TEST(Tween, DelayTimeScaleAndKill) {
    test::TestWorld w;
    Object& a = w->createObject("A");
    Object& b = w->createObject("B");
    Object& c = w->createObject("C");
    int calls = 0;
    // Delay and duration add up: this one needs 0.5 + 0.5 = 1.0 second of scaled time, and gets
    // 0.4 before the pause and 0.7 after it.
    tween::moveTo(a, {1, 0, 0}, 0.5f, {.delay = 0.5f, .onComplete = [&] { ++calls; }});
    tween::moveTo(b, {1, 0, 0}, 0.5f, {.onComplete = [&] { ++calls; }, .unscaled = true});
    TweenHandle killed = tween::moveTo(c, {1, 0, 0}, 0.5f, {.onComplete = [&] { ++calls; }});
    w.advance(0.4);
    EXPECT_EQ(a.transform().position().x, 0.0f) << "still in its delay";
    EXPECT_TRUE(killed.running());
    killed.kill();
    EXPECT_FALSE(killed.running());
    // From here advance still lets real time pass, so b, with 0.4 seconds behind it, finishes
    // while a stands still.
    w->time().setTimeScale(0);
    w.advance(0.5);
    EXPECT_EQ(b.transform().position().x, 1.0f) << "an unscaled tween runs through a pause";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.transform().position().x, 0.0f) << "a scaled tween waits";
    w->time().setTimeScale(1);
    w.advance(0.7);
    EXPECT_EQ(a.transform().position().x, 1.0f);
    EXPECT_EQ(calls, 2) << "a killed tween never calls back";
    EXPECT_LT(c.transform().position().x, 1.0f);

    // Ten seconds long and never advanced, so the final scale and the third callback can only come
    // from kill(true), at once.
    TweenHandle finish = tween::scaleTo(c, {3, 3, 3}, 10.0f, {.onComplete = [&] { ++calls; }});
    finish.kill(true);
    EXPECT_EQ(c.transform().localScale, Vec3(3)) << "kill(complete) jumps to the end";
    EXPECT_EQ(calls, 3);
}

TEST(Tween, EndsSilentlyWhenItsTargetIsDestroyed) {
    test::TestWorld w;
    Object& doomed = w->createObject("Doomed");
    int calls = 0;
    TweenHandle h = tween::rotateBy(doomed, {0, 360, 0}, 1.0f, {.onComplete = [&] { ++calls; }});
    w.advance(0.3);
    // Destroyed about a third of the way through with the handle still held; the handle must go on
    // answering, and the system must drop the tween.
    w->destroy(doomed);
    w.advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(TweenSystem::of(w.world()).count(), 0u);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST(Tween, HideOnCompleteAndWidgetAlpha) {
    test::TestWorld w;
    UiCanvas& canvas = test::makeCanvas(w.world());
    UiPanel& panel = test::makeWidget<UiPanel>(canvas.object(), "Popup", {100, 100, 200, 100});
    int calls = 0;
    tween::alphaTo(panel, 0, 0.5f, {.onComplete = [&] { ++calls; }, .hideOnComplete = true});
    // Fade and move are different kinds, so both run on the panel; the move ends at 0.25, when the
    // fade is only half through its 0.5 seconds.
    tween::moveTo(panel, {400, 300}, 0.25f);
    w.advance(0.25);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_GT(panel.alpha, 0.0f);
    EXPECT_EQ(panel.position(), Vec2(400, 300));
    w.advance(0.3);
    EXPECT_FALSE(panel.object().activeSelf()) << "hidden when the fade ends";
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(UiSystem::of(w.world()).drawLists()[0].commands.empty());
}

TEST(Tween, PathsPassThroughTheirPointsAndLoopsPingPong) {
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_EQ(tween::pointOnPath(points, 0), points[0]);
    EXPECT_EQ(tween::pointOnPath(points, 1), points[2]);
    // The path is 10 + 10 = 20 units long, so 0.5 is 10 units along, at the corner.
    EXPECT_NEAR(glm::length(tween::pointOnPath(points, 0.5f) - points[1]), 0, 0.3f)
        << "an even speed: the corner is halfway";

    test::TestWorld w;
    Object& bee = w->createObject("Bee");
    float nearestToCorner = 1e9f;
    tween::moveAlongPath(bee, {{10, 0, 0}, {10, 10, 0}}, 1.0f, {.ease = Ease::Linear});
    for (int i = 0; i < 70; ++i) {
        w.step();
        nearestToCorner = std::min(nearestToCorner, glm::length(bee.transform().position() - Vec3(10, 0, 0)));
    }
    EXPECT_LT(nearestToCorner, 0.3f);
    EXPECT_EQ(bee.transform().position(), Vec3(10, 10, 0));

    Object& pulse = w->createObject("Pulse");
    int done = 0;
    // A cycle is one way: 0.5 seconds up to 2, then 0.5 back to 1, with the callback after the
    // second.
    tween::scaleTo(pulse, {2, 2, 2}, 0.5f, {.onComplete = [&] { ++done; }, .loop = TweenLoop::PingPong, .cycles = 2});
    w.advance(0.5);
    EXPECT_NEAR(pulse.transform().localScale.x, 2.0f, 1e-4f);
    EXPECT_EQ(done, 0);
    w.advance(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(pulse.transform().localScale.x, 1.0f, 1e-4f) << "there and back";
}

TEST(UiTween, PlaysForwardOnShowAndHidesAfterReverseThroughAPause) {
    test::TestWorld w;
    UiCanvas& canvas = test::makeCanvas(w.world());
    Object& popup = w->createObject("Popup", &canvas.object());
    // Kept inactive while the fields are set, so that playOnEnable starts with them when
    // setActive(true) comes.
    popup.setActive(false);
    popup.addComponent<UiPanel>().place({400, 200, 300, 200});
    UiTween& pop = popup.addComponent<UiTween>();
    pop.property = UiTween::Property::Scale;
    pop.from = {0.5f, 0.5f};
    pop.to = {1, 1};
    pop.duration = 0.25f;
    pop.playOnEnable = true;
    pop.hide = UiTween::Hide::AfterReverse;
    int finished = 0;
    pop.onFinished.add([&] { ++finished; });

    w->time().setTimeScale(0); // a pause menu: UI tweens run on real time
    popup.setActive(true);
    EXPECT_EQ(popup.transform().localScale.x, 0.5f) << "starts from `from`";
    w.advance(0.3);
    EXPECT_EQ(popup.transform().localScale.x, 1.0f);
    EXPECT_TRUE(popup.activeSelf()) << "no hiding after playing forward";
    pop.playReverse();
    w.advance(0.3);
    EXPECT_EQ(popup.transform().localScale.x, 0.5f);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(finished, 2);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on Spring being the last value and on there being no gaps; a curve declared after it
    // would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
    // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
}

} // namespace
} // namespace eng
