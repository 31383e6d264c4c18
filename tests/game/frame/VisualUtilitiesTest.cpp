/*
 * Small components for cameras, textures, the frame counter and screenshots are each run in a
 * TestWorld of their own, while two static helpers are called directly. A test sets the
 * component's fields, moves the world's clock by frames (step) or seconds (advance), then reads
 * the outcome from transforms, labels, materials, saved preferences or the log. At 60 frames a
 * second the expected values can be worked out by hand. Key presses come from an InputScript,
 * whose frame numbers count from the moment it is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/services/ScreenCapture.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/AnimatedUVs.hpp"
#include "game/frame/ExtensionMethods.hpp"
#include "game/frame/Fps.hpp"
#include "game/frame/ScrollingUv.hpp"
#include "game/frame/camTargetMovement.hpp"
#include "game/frame/captureScreenShots.hpp"
#include "game/frame/cullFixer.hpp"
#include "game/frame/rotateCameraOnAcceleration.hpp"
#include "game/frame/takeScreenShot.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

TEST(Remap, CarriesAValueFromOneRangeToAnother) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    // Values outside the source range are extrapolated, not clamped: 15 in 0..10 lies 1.5 of the
    // way along, giving 100 + 1.5 * 100 = 250. A reversed target range works too: 2 in 0..4 is
    // half way from 10 down to 0, so 5.
    for (const Case& c : {Case{5, 0, 10, 100, 200, 150}, Case{0, 0, 10, 100, 200, 100}, Case{15, 0, 10, 100, 200, 250},
                          Case{2, 0, 4, 10, 0, 5}})
        EXPECT_FLOAT_EQ(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected) << c.value;
    // A source range of zero width divides by zero, so callers get no finite number back.
    EXPECT_FALSE(std::isfinite(ExtensionMethods::Remap(5, 3, 3, 0, 1)));
}

TEST(CamTargetMovement, GlidesAtItsSpeedAndStopsOnArrival) {
    eng::test::TestWorld w;
    eng::Object& cam = w->createObject("Cam");
    auto& glide = cam.addComponent<camTargetMovement>();
    glide.targetPosition = {1, 0, 0};
    glide.speed = 2;
    w.step(15); // a quarter of a second
    // 2 units a second for 0.25 s gives 0.5; the tolerance is a little more than one frame's
    // travel of 2 / 60 = 0.033.
    EXPECT_NEAR(cam.transform().localPosition.x, 0.5f, 0.04f);
    EXPECT_TRUE(glide.enabled());
    w.advance(0.5);
    // The remaining half unit needs only 0.25 s of the 0.5 s given. Exact equality proves that the
    // glide ends on the target without overshooting, and it then disables itself, so a new target
    // alone does not restart it.
    EXPECT_EQ(cam.transform().localPosition, eng::Vec3(1, 0, 0));
    EXPECT_FALSE(glide.enabled());
    glide.targetPosition = {5, 0, 0}; // no longer updating
    w.step(10);
    EXPECT_EQ(cam.transform().localPosition, eng::Vec3(1, 0, 0));
}

TEST(RotateCameraOnAcceleration, EasesTowardTheTiltAndArrowKeysStandIn) {
    eng::test::TestWorld w;
    eng::Object& cam = w->createObject("Cam");
    auto& tilt = cam.addComponent<rotateCameraOnAcceleration>();
    w->input().setAcceleration({0, 0, -1}); // lying flat: no tilt
    w.step(60);
    EXPECT_FLOAT_EQ(tilt.target, 0);

    auto script = std::make_shared<eng::InputScript>();
    script->key(0, eng::Key::Right, 60);
    w->setInputScript(script);
    w.step(60);
    // Each frame closes a tenth of a frame time's share of the gap to 5.
    const float expected = 5 * (1 - std::pow(1 - eng::test::TestWorld::kStep * 0.1f, 60.0f));
    // With a step of 1/60 s each frame keeps 599/600 of the gap, so after 60 frames target is
    // about 5 * (1 - 0.905) = 0.476, still far from 5.
    EXPECT_NEAR(tilt.target, expected, 0.02f);
    const eng::Vec3 euler = cam.transform().localEulerAngles();
    // The tilt is applied negatively about x and five times as strongly about y: 0.476 reads back
    // as about 359.52 and 2.38.
    EXPECT_NEAR(euler.x, 360 - tilt.target, 0.01f); // angles read back in 0..360
    EXPECT_NEAR(euler.y, tilt.target * 5, 0.01f);
}

TEST(Fps, ShowsTheAverageOfEachHalfSecondAndToggles) {
    eng::test::TestWorld w;
    eng::Object& root = w->createObject("Fps");
    eng::Object& labelObject = w->createObject("Label", &root);
    auto& label = labelObject.addComponent<eng::UiLabel>();
    auto& fps = root.addComponent<Fps>();
    fps.fps = &label;
    w.advance(0.45);
    EXPECT_EQ(label.text, "") << "nothing before the first half second";
    // The clock is now at 0.55 s, just past the first half second, so one average has been
    // written.
    w.advance(0.1);
    EXPECT_EQ(label.text, "60 FPS");
    EXPECT_NEAR(fps.f_Fps, 60, 0.5);

    auto script = std::make_shared<eng::InputScript>();
    script->key(0, eng::Key::F3).key(5, eng::Key::F3);
    w->setInputScript(script);
    w.step(2);
    // The key switches the label's own object, not the root that carries Fps. The component
    // therefore keeps running and can hear the second press, on frame 5.
    EXPECT_FALSE(labelObject.activeSelf());
    w.step(5);
    EXPECT_TRUE(labelObject.activeSelf());
}

// Records what the screenshot keys ask of the window.
struct FakeScreenCapture : eng::ScreenCapture {
    std::vector<std::pair<int, int>> windowSizes;
    std::vector<std::pair<std::string, int>> pictures; // file name, scale
    void setWindowed(int width, int height) override { windowSizes.emplace_back(width, height); }
    void capture(const std::string& path, int scale) override {
        // Only the file name is kept, so the expectations do not depend on the folder in use.
        pictures.emplace_back(std::filesystem::path(path).filename().string(), scale);
    }
};

TEST(TakeScreenShot, GTakesOneLargePictureAndSStartsOneSeries) {
    eng::test::TestWorld w;
    auto screen = std::make_shared<FakeScreenCapture>();
    w->provide<eng::ScreenCapture>(screen);
    // The saved counter numbers the next picture: this one takes 5 and leaves 6 behind.
    w->prefs().setInt("number", 5);
    auto& shots = w->createObject("Shots").addComponent<takeScreenShot>();
    auto script = std::make_shared<eng::InputScript>();
    script->key(0, eng::Key::S).key(30, eng::Key::S).key(60, eng::Key::G);
    w->setInputScript(script);
    w.step(2);
    EXPECT_TRUE(shots.takeScreenShots);
    EXPECT_TRUE(screen->pictures.empty()) << "the series starts 2 seconds after the press";
    w.advance(1.5); // G at one second
    using Picture = std::pair<std::string, int>;
    ASSERT_EQ(screen->pictures, (std::vector<Picture>{{"ScreenShot-1280X720-5.png", 3}}));
    // The fake records the size request without resizing anything, which is why the file names
    // still say 1280X720.
    EXPECT_EQ(screen->windowSizes.front(), (std::pair{640, 1136})) << "the window goes to a phone's size";
    EXPECT_EQ(shots.resolution, "1280X720");
    EXPECT_EQ(w->prefs().getInt("number", 0), 6);
    // The clock ends at about 4.53 s. A second series from the S at 0.5 s would have added
    // pictures at 2.5, 3.5 and 4.5 s, so the exact list would expose it. Four pictures make four
    // window requests and move the counter from 5 to 9.
    w.advance(3.0); // the series: 2, 3 and 4 seconds after the first S; the second S added none
    EXPECT_EQ(screen->pictures, (std::vector<Picture>{{"ScreenShot-1280X720-5.png", 3},
                                                      {"ScreenShot-1280X720-6.png", 1},
                                                      {"ScreenShot-1280X720-7.png", 1},
                                                      {"ScreenShot-1280X720-8.png", 1}}));
    EXPECT_EQ(screen->windowSizes.size(), 4u);
    EXPECT_EQ(w->prefs().getInt("number", 0), 9);
}

// No ScreenCapture is provided here. The counter moves within the TakeLarge call itself, while the
// picture, numbered with the old value 0, is looked for in the log only after the next frame.
TEST(TakeScreenShot, WithoutAWindowTheFrameIsSavedAsDrawn) {
    eng::test::TestWorld w;
    auto& shots = w->createObject("Shots").addComponent<takeScreenShot>();
    w.step();
    shots.TakeLarge();
    EXPECT_EQ(w->prefs().getInt("number", 0), 1);
    w.step();
    EXPECT_TRUE(w.log().contains("ScreenShot-1280X720-0.png")) << "asked of the frame, which cannot render here";
}

// The main camera (60 degrees, at the origin, looking along +z) culls with 179 degrees while the
// fixer is on, and still draws with its own field of view.
TEST(CullFixer, CullsWithAWideViewAndDrawsWithTheCamerasOwn) {
    eng::test::TestWorld w;
    eng::Object& cameraObject = w->createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 60;
    auto box = [](eng::Vec3 centre) {
        eng::Bounds b;
        b.add(centre - eng::Vec3(0.2f));
        b.add(centre + eng::Vec3(0.2f));
        return b;
    };
    // Even the corner of this box nearest the view, at y 6.8 and z 10.2, is about 33.7 degrees up,
    // so the box lies wholly outside the 30 degree half angle.
    const eng::Bounds justAboveTheView = box({0, 7, 10}); // 35 degrees up; the view ends at 30
    const eng::Bounds inView = box({0, 2, 10});
    const eng::Bounds behind = box({0, 0, -10});
    // The frustum is rebuilt on each call, so the same box can be tested before, during and after
    // the fixer's time.
    auto kept = [&](const eng::Bounds& b) { return eng::Frustum(camera.cullingMatrix({1280, 720})).intersects(b); };
    EXPECT_FALSE(kept(justAboveTheView)) << "no fixer: culled at the edge";
    EXPECT_TRUE(kept(inView));

    auto& fixer = cameraObject.addComponent<cullFixer>();
    w.step();
    EXPECT_FLOAT_EQ(fixer.originalValue, 60);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60) << "drawn with its own view";
    EXPECT_TRUE(kept(justAboveTheView));
    EXPECT_TRUE(kept(inView));
    EXPECT_FALSE(kept(behind)) << "what is behind the camera is still culled";

    fixer.setEnabled(false);
    // No step is taken after disabling: the camera's own culling must be back at once.
    EXPECT_FALSE(kept(justAboveTheView)) << "switched off: the camera culls with its own view again";
}

TEST(CaptureScreenShots, NamesEachFrameWithFourDigits) {
    EXPECT_EQ(captureScreenShots::FileName("ScreenshotFolder", 7), "ScreenshotFolder/0007 shot.png");
    // Four digits are a minimum width; longer numbers keep all their digits.
    EXPECT_EQ(captureScreenShots::FileName("f", 12345), "f/12345 shot.png");
}

// The offset follows the time since the start, so copies made at different moments (the
// runner's river on every bridge slice) flow as one.
TEST(AnimatedUVs, CopiesMadeLaterFlowInStep) {
    eng::test::TestWorld w;
    auto water = [&] {
        eng::Object& o = w->createObject("Water");
        auto& r = o.addComponent<eng::MeshRenderer>(std::make_shared<eng::Mesh>());
        o.addComponent<AnimatedUVs>().scrollSpeed = 0.25f;
        return &r;
    };
    eng::MeshRenderer* first = water();
    w.step(60);
    eng::MeshRenderer* later = water();
    w.step(30);
    // After 90 frames, 0.25 * 1.5 s = 0.375 for both copies. Had the later one counted from its
    // own creation, it would be at 0.125.
    EXPECT_NEAR(first->material.textureOffset.x, 0.25f * w->time().time(), 1e-4f);
    EXPECT_FLOAT_EQ(later->material.textureOffset.x, first->material.textureOffset.x);
    EXPECT_FLOAT_EQ(first->material.textureOffset.y, 0);
}

// The component keeps its own running offset and copies it to the material only while the renderer
// is enabled. After the second half second uvOffset.x is 0.5, but the material stays at 0.25.
TEST(ScrollingUv, ScrollsAnEnabledRendererOnly) {
    eng::test::TestWorld w;
    eng::Object& ground = w->createObject("Ground");
    auto& renderer = ground.addComponent<eng::MeshRenderer>(std::make_shared<eng::Mesh>());
    auto& scroll = ground.addComponent<ScrollingUv>();
    scroll.uvAnimationRate = {0.5f, -1};
    w.step(30);
    EXPECT_NEAR(renderer.material.textureOffset.x, 0.25f, 1e-4f);
    EXPECT_NEAR(renderer.material.textureOffset.y, -0.5f, 1e-4f);
    renderer.setEnabled(false);
    w.step(30);
    EXPECT_NEAR(renderer.material.textureOffset.x, 0.25f, 1e-4f);
    EXPECT_NEAR(scroll.uvOffset.x, 0.5f, 1e-4f) << "the offset runs on while the renderer is off";
}

} // namespace
} // namespace game
