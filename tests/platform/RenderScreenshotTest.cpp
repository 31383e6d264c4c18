#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/render/Camera.hpp"
#include "engine/render/ContactShadow.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/SceneRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

struct Rgb {
    float r, g, b;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    float distance(const Color& c) const { return std::max({std::abs(r - c.r), std::abs(g - c.g), std::abs(b - c.b)}); }
};

Rgb at(const platform::Image& image, int x, int yFromTop) {
    x = std::clamp(x, 0, image.width - 1);
    yFromTop = std::clamp(yFromTop, 0, image.height - 1);
    const std::size_t i =
        (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f};
}

// A camera's screen point (y up) to an image pixel (rows from the top).
Rgb atScreen(const platform::Image& image, Vec3 screen) {
    return at(image, static_cast<int>(std::lround(screen.x)),
              image.height - 1 - static_cast<int>(std::lround(screen.y)));
}

const Color kBackground = Color::rgb(0x3366cc);
const Color kBoxColor = Color::rgb(0xe8803a);
const Color kFloorColor = Color::rgb(0xd8d0c0);
const Color kButtonColor = Color::rgb(0x33bb55);
const Vec3 kToLight = glm::normalize(Vec3(-0.5f, 0.8f, -0.866f));

// The fixture: a lit box on a floor in front of a perspective camera, and a label and a
// button drawn over it from a UI draw list.
class RenderScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::DesktopConfig config;
        config.offscreen = true;
        config.paceFrames = false;
        backend_ = new platform::DesktopBackend(config);
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }

    void SetUp() override {
        if (!backend_->renderer()) GTEST_SKIP() << "no OpenGL here";
        w_->setBackend(backend_);
        backend_->attach(w_.world());

        eng::Object& cam = w_->createObject("Camera");
        cam.transform().setPosition({0, 2.2f, -6});
        cam.transform().lookAt({0, 0.6f, 0});
        camera_ = &cam.addComponent<eng::Camera>();
        camera_->fieldOfView = 50;
        camera_->clear = eng::Camera::Clear::SolidColor;
        camera_->backgroundColor = kBackground;

        eng::Object& sun = w_->createObject("Sun");
        sun.transform().lookAt(-kToLight);
        eng::Light& light = sun.addComponent<eng::Light>();
        light.shadowStrength = 0.8f;

        eng::Object& floor = w_->createObject("Floor");
        floor.addComponent<eng::MeshRenderer>(eng::MeshBuilder{}.plane({30, 30}, kFloorColor).buildShared());

        box_ = &w_->createObject("Box");
        box_->transform().setPosition({0, 0.75f, 0});
        box_->transform().setEulerAngles({0, 30, 0});
        eng::Material orange;
        orange.color = kBoxColor;
        box_->addComponent<eng::MeshRenderer>(eng::MeshBuilder{}.box({1.5f, 1.5f, 1.5f}).buildShared(), orange);

        eng::UiDrawCommand label;
        label.kind = eng::UiDrawCommand::Kind::Text;
        label.rect = {40, 40, 400, 50};
        label.text = "Score 42";
        label.fontSize = 32;
        label.bold = true;
        label.color = {0.05f, 0.05f, 0.05f, 1};
        ui_.commands.push_back(label);

        eng::UiDrawCommand button;
        button.kind = eng::UiDrawCommand::Kind::Rect;
        button.rect = {960, 40, 240, 80};
        button.cornerRadius = 24;
        button.color = kButtonColor;
        button.shadowSoftness = 10;
        button.shadowOffset = {0, 8};
        button.shadowColor = {0, 0, 0, 0.5f};
        ui_.commands.push_back(button);
        backend_->extraUi = {&ui_};
    }
    void TearDown() override {
        if (backend_) backend_->extraUi.clear();
    }

    platform::Image frame() {
        w_.step();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return backend_->renderer()->readPixels(backend_->screenSize());
    }

    static platform::DesktopBackend* backend_;
    eng::test::TestWorld w_;
    eng::Camera* camera_ = nullptr;
    eng::Object* box_ = nullptr;
    eng::UiDrawList ui_;
};

platform::DesktopBackend* RenderScreenshot::backend_ = nullptr;

TEST_F(RenderScreenshot, BoxIsWhereItsProjectionSaysAndLitFromTheLightSide) {
    const platform::Image image = frame();
    if (const char* out = std::getenv("PETGAME_SHOT_DIR")) platform::writePng(std::string(out) + "/fixture.png", image);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The box's centre shows the box's colour (lit or not, its hue), not the floor or the sky.
    const Rgb center = atScreen(image, camera_->worldToScreenPoint({0, 0.75f, 0}));
    EXPECT_GT(center.r, center.g);
    EXPECT_GT(center.g, center.b);
    EXPECT_GT(center.r - center.b, 0.25f);

    // Just above the box's top corners there is sky.
    float topY = 0;
    for (Vec3 corner : {Vec3(-0.75f, 0.75f, -0.75f), Vec3(0.75f, 0.75f, -0.75f), Vec3(-0.75f, 0.75f, 0.75f),
                        Vec3(0.75f, 0.75f, 0.75f)})
        topY = std::max(topY, camera_->worldToScreenPoint(box_->transform().transformPoint(corner)).y);
    EXPECT_LT(atScreen(image, {camera_->worldToScreenPoint({0, 0.75f, 0}).x, topY + 12, 0}).distance(kBackground),
              0.03f);

    // The face turned to the light is brighter than the one turned away.
    const Vec3 towardLight = box_->transform().transformPoint({0, 0, -0.5f});  // the -Z face, normal (-0.5, 0, -0.87)
    const Vec3 awayFromLight = box_->transform().transformPoint({0.5f, 0, 0}); // the +X face, normal (0.87, 0, -0.5)
    const Rgb lit = atScreen(image, camera_->worldToScreenPoint(towardLight));
    const Rgb unlit = atScreen(image, camera_->worldToScreenPoint(awayFromLight));
    EXPECT_GT(lit.luminance(), unlit.luminance() * 1.3f) << lit.luminance() << " vs " << unlit.luminance();
    EXPECT_GT(unlit.r, unlit.b); // still the box's colour in the shade

    // The floor behind the box (away from the light) lies in its shadow; the floor beside it does not.
    const Vec3 shadowSpot = Vec3(0, 0, 0) - glm::normalize(Vec3(kToLight.x, 0, kToLight.z)) * 1.6f;
    const Vec3 litSpot{-2.5f, 0, -1.0f};
    const Rgb inShadow = atScreen(image, camera_->worldToScreenPoint(shadowSpot));
    const Rgb inSun = atScreen(image, camera_->worldToScreenPoint(litSpot));
    EXPECT_LT(inShadow.luminance(), inSun.luminance() * 0.85f) << inShadow.luminance() << " vs " << inSun.luminance();
}

// The shadow map is kept while nothing it depends on changes; moving the caster or turning the
// light draws it again. A map is made at the end of a frame for the next one, so a change shows
// from the second frame after it.
TEST_F(RenderScreenshot, ShadowFollowsAMovedCasterAndATurnedLight) {
    platform::SceneRenderer& scene = backend_->renderer()->scene();
    auto shade = [&](const platform::Image& image, Vec3 world) {
        return atScreen(image, camera_->worldToScreenPoint(world)).luminance();
    };
    auto shadowSpot = [](Vec3 caster, Vec3 toLight) {
        return caster - glm::normalize(Vec3(toLight.x, 0, toLight.z)) * 1.6f;
    };
    auto settle = [&] {
        frame();
        return frame();
    };

    const Vec3 first = shadowSpot({0, 0, 0}, kToLight);
    const platform::Image still = settle();
    const std::uint64_t redraws = scene.shadowMapRedraws();
    const platform::Image again = frame();
    EXPECT_EQ(scene.shadowMapRedraws(), redraws) << "a still scene keeps its shadow map";
    EXPECT_FLOAT_EQ(shade(again, first), shade(still, first));

    // The caster moves left: its old shadow spot is lit, the same spot beside its new place is dark.
    const Vec3 moved{-3, 0, 0};
    const Vec3 second = shadowSpot(moved, kToLight);
    const float litBefore = shade(still, second);
    box_->transform().setPosition(moved + Vec3(0, 0.75f, 0));
    const platform::Image afterMove = settle();
    EXPECT_GT(scene.shadowMapRedraws(), redraws);
    EXPECT_GT(shade(afterMove, first), shade(still, first) / 0.85f) << "the old shadow is gone";
    EXPECT_LT(shade(afterMove, second), litBefore * 0.85f) << "the new shadow is there";

    // The sun turns round behind the caster: the shadow swings to the camera's side of it.
    const Vec3 mirroredToLight = glm::normalize(Vec3(kToLight.x, kToLight.y, -kToLight.z));
    const Vec3 third = shadowSpot(moved, mirroredToLight);
    const float litBeforeTurn = shade(afterMove, third);
    eng::Light* sun = w_->findObjectsOfType<eng::Light>().front();
    sun->transform().lookAt(sun->transform().position() - mirroredToLight);
    const platform::Image afterTurn = settle();
    if (const char* out = std::getenv("PETGAME_SHOT_DIR")) {
        platform::writePng(std::string(out) + "/shadow-still.png", still);
        platform::writePng(std::string(out) + "/shadow-moved.png", afterMove);
        platform::writePng(std::string(out) + "/shadow-turned.png", afterTurn);
    }
    EXPECT_GT(shade(afterTurn, second), shade(afterMove, second) / 0.85f) << "the shadow left its spot";
    EXPECT_LT(shade(afterTurn, third), litBeforeTurn * 0.85f) << "and fell on the other side";
}

TEST_F(RenderScreenshot, LabelAndButtonAreDrawnAtTheirRects) {
    const platform::Image image = frame();

    // Text-coloured pixels inside the label's rect, spanning the measured width of the text.
    const auto* metrics = w_->service<eng::FontMetrics>();
    ASSERT_NE(metrics, nullptr) << "the backend provides text metrics from the real font";
    const float measured = metrics->textWidth("Score 42", 32, true);
    int dark = 0, left = 10000, right = -1;
    for (int y = 40; y < 90; ++y)
        for (int x = 40; x < 440; ++x)
            if (at(image, x, y).luminance() < 0.15f) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(dark, 300);
    EXPECT_NEAR(left, 40, 4);
    // The ink fits the measured advance width and fills nearly all of it (bearings aside).
    const float ink = static_cast<float>(right - left + 1);
    EXPECT_LE(ink, measured + 1);
    EXPECT_GE(ink, measured - 10);
    // Nothing dark outside the label's rect in the sky around it.
    EXPECT_LT(at(image, 500, 65).distance(kBackground), 0.03f);

    // The button's colour fills its rect; its rounded corner and its soft shadow show.
    EXPECT_LT(at(image, 1080, 80).distance(kButtonColor), 0.02f);
    EXPECT_LT(at(image, 962, 78).distance(kButtonColor), 0.02f); // left edge, middle height
    EXPECT_GT(at(image, 962, 42).distance(kButtonColor), 0.1f);  // inside the corner radius: cut away
    const Rgb shadow = at(image, 1080, 124);
    const Rgb background{kBackground.r, kBackground.g, kBackground.b};
    EXPECT_LT(shadow.luminance(), background.luminance() * 0.9f);
    EXPECT_LT(at(image, 1080, 160).distance(kBackground), 0.03f); // the shadow fades out

    // An opaque button's shadow is drawn only around what the button covers: the same picture as
    // a shadow drawn whole under a button that is not quite opaque (alpha 0.999 still fills).
    ui_.commands[1].color.a = 0.999f;
    const platform::Image whole = frame();
    int differing = 0;
    for (int y = 20; y < 160; ++y)
        for (int x = 930; x < 1240; ++x) {
            const Rgb w = at(whole, x, y);
            differing += at(image, x, y).distance(Color{w.r, w.g, w.b, 1}) > 1.5f / 255;
        }
    EXPECT_EQ(differing, 0);
}

// Sprites, world text, lines and particles land where the camera projects them.
TEST_F(RenderScreenshot, WorldSpritesTextLinesAndParticlesShow) {
    const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1};
    eng::Object& sprite = w_->createObject("Sprite");
    sprite.transform().setPosition({-3, 1.2f, 0});
    auto& s = sprite.addComponent<eng::SpriteRenderer>();
    s.color = red;
    s.size = {0.8f, 0.8f};
    s.billboard = true;

    eng::Object& text = w_->createObject("Sign");
    text.transform().setPosition({-3, 2.6f, 0});
    auto& t = text.addComponent<eng::TextRenderer>();
    t.text = "HELLO";
    t.color = {0.02f, 0.02f, 0.02f, 1};
    t.characterSize = 0.5f;
    t.bold = true;

    auto& line = w_->createObject("Line").addComponent<eng::LineRenderer>();
    line.points = {{2, 0.3f, -1}, {3, 1.8f, -1}};
    line.width = 0.12f;
    line.setColor(green);

    eng::Object& sparkles = w_->createObject("Sparkles");
    sparkles.transform().setPosition({2.6f, 2.8f, 0});
    auto& p = sparkles.addComponent<eng::ParticleEmitter>();
    p.rate = 0;
    p.burst = 40;
    p.speedMin = p.speedMax = 0;
    p.area = {0.6f, 0.6f, 0.6f};
    p.gravity = {0, 0, 0};
    p.startSize = p.endSize = 0.2f;
    p.startColor = p.endColor = {1, 1, 0.2f, 1};

    const platform::Image image = frame();
    if (const char* out = std::getenv("PETGAME_SHOT_DIR"))
        platform::writePng(std::string(out) + "/world-things.png", image);
    EXPECT_LT(atScreen(image, camera_->worldToScreenPoint({-3, 1.2f, 0})).distance(red), 0.05f);
    EXPECT_LT(atScreen(image, camera_->worldToScreenPoint({2.5f, 1.05f, -1})).distance(green), 0.08f);
    int dark = 0;
    const Vec3 c = camera_->worldToScreenPoint({-3, 2.6f, 0});
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -70; dx <= 70; ++dx)
            dark +=
                atScreen(image, {c.x + static_cast<float>(dx), c.y + static_cast<float>(dy), 0}).luminance() < 0.15f;
    EXPECT_GT(dark, 150);
    int yellow = 0;
    const Vec3 e = camera_->worldToScreenPoint({2.6f, 2.8f, 0});
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const Rgb px = atScreen(image, {e.x + static_cast<float>(dx), e.y + static_cast<float>(dy), 0});
            yellow += px.r > 0.8f && px.g > 0.8f && px.b < 0.5f;
        }
    EXPECT_GT(yellow, 100);
}

// A scene change frees the GPU copies of what the new scene does not draw, even when the old
// meshes and textures are still alive elsewhere (a template, a cache of the game's).
TEST_F(RenderScreenshot, ASceneChangeDropsWhatNoLiveSceneUses) {
    std::vector<std::shared_ptr<eng::Mesh>> keptAlive;
    auto texture = std::make_shared<eng::Texture>(4, 4, eng::Color::rgb(0x2277cc));
    w_->scenes().add("Crowded", [&](eng::World& world) {
        world.createObject("Camera").addComponent<eng::Camera>();
        for (int i = 0; i < 6; ++i) {
            keptAlive.push_back(eng::MeshBuilder{}.box({0.5f + 0.1f * static_cast<float>(i), 1, 1}).buildShared());
            eng::Object& o = world.createObject("Box");
            o.transform().setPosition({static_cast<float>(i) - 3, 0.5f, 4});
            eng::Material m;
            m.texture = texture;
            o.addComponent<eng::MeshRenderer>(keptAlive.back(), m);
        }
    });
    w_->scenes().add("Bare", [](eng::World& world) {
        world.createObject("Camera").addComponent<eng::Camera>();
        world.createObject("Floor").addComponent<eng::MeshRenderer>(eng::MeshBuilder{}.plane({4, 4}).buildShared());
    });
    w_.loadNow("Crowded");
    frame();
    platform::GlRenderer& gl = *backend_->renderer();
    ASSERT_GE(gl.gpuMeshCount(), 6u);
    const std::size_t texturesBefore = gl.gpuTextureCount();
    w_.loadNow("Bare");
    frame();
    EXPECT_EQ(gl.gpuMeshCount(), 1u) << "only the floor is drawn now";
    EXPECT_LT(gl.gpuTextureCount(), texturesBefore) << "the boxes' texture is not used any more";
    w_.loadNow("Crowded");
    frame();
    EXPECT_GE(gl.gpuMeshCount(), 6u) << "and uploaded again when needed";
}

// The game's renderer frees the CPU copy of a mesh built once as soon as it is uploaded. The GPU
// copy is then the only one, so scene changes and the trim of unused copies keep it while the
// mesh lives; a mesh made by hand keeps its vertices.
TEST_F(RenderScreenshot, AMeshThatGaveUpItsCpuCopyIsStillDrawnAfterSceneChanges) {
    platform::GpuMeshCache& cache = backend_->renderer()->meshCache();
    cache.freeCpuCopies = true;
    struct Restore {
        platform::GpuMeshCache& cache;
        ~Restore() { cache.freeCpuCopies = false; }
    } restore{cache};
    const auto box = eng::MeshBuilder{}.box({1.5f, 1.5f, 1.5f}).buildShared();
    const auto floor = std::make_shared<eng::Mesh>(eng::MeshBuilder{}.plane({30, 30}, kFloorColor).build());
    floor->cpuCopyFreeable = false;
    eng::Camera* camera = nullptr;
    w_->scenes().add("Box", [&](eng::World& world) {
        eng::Object& cam = world.createObject("Camera");
        cam.transform().setPosition({0, 2.2f, -6});
        cam.transform().lookAt({0, 0.6f, 0});
        camera = &cam.addComponent<eng::Camera>();
        camera->clear = eng::Camera::Clear::SolidColor;
        camera->backgroundColor = kBackground;
        eng::Object& sun = world.createObject("Sun");
        sun.transform().lookAt(-kToLight);
        sun.addComponent<eng::Light>();
        world.createObject("Floor").addComponent<eng::MeshRenderer>(floor);
        eng::Object& o = world.createObject("Box");
        o.transform().setPosition({0, 0.75f, 0});
        eng::Material orange;
        orange.color = kBoxColor;
        o.addComponent<eng::MeshRenderer>(box, orange);
    });
    w_->scenes().add("Bare", [](eng::World& world) { world.createObject("Camera").addComponent<eng::Camera>(); });
    const auto boxShows = [&] {
        const platform::Image image = frame();
        return atScreen(image, camera->worldToScreenPoint({0, 0.75f, 0})).distance(kBoxColor) < 0.35f;
    };

    w_.loadNow("Box");
    EXPECT_TRUE(boxShows());
    EXPECT_TRUE(box->cpuCopyFreed());
    EXPECT_FALSE(box->empty());
    EXPECT_FALSE(floor->cpuCopyFreed());
    EXPECT_FALSE(floor->vertices.empty());

    w_.loadNow("Bare");
    frame();
    cache.collectGarbage(backend_->renderer()->frame() + 100000);
    w_.loadNow("Box");
    EXPECT_TRUE(boxShows()) << "drawn from the GPU copy that was kept";
}

TEST_F(RenderScreenshot, SaveScreenshotWritesThePixelsOfTheFrame) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "petgame-render-test.png";
    std::filesystem::remove(file);
    w_->requestScreenshot(file.string());
    const platform::Image image = frame();
    ASSERT_TRUE(std::filesystem::exists(file));
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, image.width);
    EXPECT_EQ(height, image.height);
    int differing = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; i += 4)
        differing +=
            png[i] != image.pixels[i] || png[i + 1] != image.pixels[i + 1] || png[i + 2] != image.pixels[i + 2];
    stbi_image_free(png);
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(file);
}

TEST_F(RenderScreenshot, AnOpaquePanelOverTheWindowHidesTheSceneAndHoldsTheShadowMap) {
    platform::GlRenderer& gl = *backend_->renderer();
    const Vec2 size = backend_->screenSize();
    const Color panelColor = Color::rgb(0xf4ecd8);
    eng::UiDrawCommand panel;
    panel.kind = eng::UiDrawCommand::Kind::Rect;
    panel.rect = {0, 0, size.x, size.y};
    panel.color = panelColor;

    // Only a rect that leaves no pixel of the 3D view showing counts.
    struct Case {
        const char* what;
        void (*change)(eng::UiDrawCommand&);
        bool covers;
    };
    const Case cases[] = {
        {"plain, window-sized", [](eng::UiDrawCommand&) {}, true},
        {"larger than the window",
         [](eng::UiDrawCommand& c) {
             c.rect = {-10, -10, c.rect.w + 20, c.rect.h + 20};
         },
         true},
        {"a pixel short", [](eng::UiDrawCommand& c) { c.rect.w -= 1; }, false},
        {"see-through", [](eng::UiDrawCommand& c) { c.color.a = 0.95f; }, false},
        {"rounded corners on screen", [](eng::UiDrawCommand& c) { c.cornerRadius = 12; }, false},
        {"an outline only", [](eng::UiDrawCommand& c) { c.borderWidth = 4; }, false},
        {"turned", [](eng::UiDrawCommand& c) { c.rotationDegrees = 2; }, false},
        {"clipped to half",
         [](eng::UiDrawCommand& c) {
             c.clipped = true;
             c.clip = {0, 0, c.rect.w / 2, c.rect.h};
         },
         false},
        {"text", [](eng::UiDrawCommand& c) { c.kind = eng::UiDrawCommand::Kind::Text; }, false},
    };
    for (const Case& c : cases) {
        eng::UiDrawCommand command = panel;
        c.change(command);
        EXPECT_EQ(platform::GlRenderer::coversScreen(command, size), c.covers) << c.what;
    }

    frame();
    frame();
    const std::uint64_t redraws = gl.scene().shadowMapRedraws();
    ui_.commands.insert(ui_.commands.begin(), panel);
    // The caster moves behind the panel: nothing of the scene is drawn, the map waits.
    for (int i = 0; i < 3; ++i) {
        box_->transform().setPosition({0.3f * static_cast<float>(i + 1), 0.75f, 0});
        const platform::Image covered = frame();
        EXPECT_TRUE(gl.sceneHidden());
        EXPECT_EQ(gl.scene().stats().cameras, 0);
        EXPECT_LT(at(covered, 640, 400).distance(panelColor), 0.02f);
    }
    EXPECT_EQ(gl.scene().shadowMapRedraws(), redraws);

    // Under the label's text and over the button: the text is gone, the button drawn over the panel.
    std::swap(ui_.commands[0], ui_.commands[1]);
    const platform::Image betweenWidgets = frame();
    EXPECT_TRUE(gl.sceneHidden());
    for (int x = 40; x < 440; x += 4)
        for (int y = 40; y < 90; y += 2)
            ASSERT_LT(at(betweenWidgets, x, y).distance(panelColor), 0.02f) << x << "," << y;
    EXPECT_LT(at(betweenWidgets, 1080, 80).distance(kButtonColor), 0.02f);
    std::swap(ui_.commands[0], ui_.commands[1]);

    // The panel goes: the first frame draws the scene with a map made for where the box is now.
    ui_.commands.erase(ui_.commands.begin());
    const platform::Image shown = frame();
    EXPECT_FALSE(gl.sceneHidden());
    EXPECT_EQ(gl.scene().stats().cameras, 1);
    EXPECT_GT(gl.scene().shadowMapRedraws(), redraws);
    EXPECT_LT(atScreen(shown, camera_->worldToScreenPoint(box_->transform().position())).distance(panelColor), 0.9f);
    EXPECT_GT(at(shown, 640, 400).distance(panelColor), 0.05f);
}

// A dialog's see-through backdrop over the whole window: folded into the scaled-up 3D view, it
// must look as it does blended over the window, over what was drawn before it and not after.
TEST_F(RenderScreenshot, AVeilOverTheWindowLooksTheSameFoldedIntoTheScaledUpView) {
    platform::GlRenderer& gl = *backend_->renderer();
    const Color veilColor = Color::rgb(0x2e1f15, 0.45f);
    eng::UiDrawCommand veil;
    veil.kind = eng::UiDrawCommand::Kind::Rect;
    veil.rect = {0, 0, backend_->screenSize().x, backend_->screenSize().y};
    veil.color = veilColor;
    const Vec3 boxCenter = camera_->worldToScreenPoint(box_->transform().position());
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        gl.sceneScale = scale;
        frame();
        const platform::Image bare = frame();
        // The darkest pixel of the label, drawn before the veil.
        int textX = 0, textY = 0;
        for (int y = 40; y < 90; ++y)
            for (int x = 40; x < 440; ++x)
                if (at(bare, x, y).luminance() < at(bare, textX, textY).luminance()) {
                    textX = x;
                    textY = y;
                }
        ui_.commands.insert(ui_.commands.begin() + 1, veil); // over the label, under the button
        const platform::Image veiled = frame();
        ui_.commands.erase(ui_.commands.begin() + 1);
        EXPECT_EQ(gl.veilsFolded(), scale < 1 ? 1 : 0);
        const auto under = [&](const Rgb& c) {
            return Color{c.r + (veilColor.r - c.r) * veilColor.a, c.g + (veilColor.g - c.g) * veilColor.a,
                         c.b + (veilColor.b - c.b) * veilColor.a, 1};
        };
        EXPECT_LT(atScreen(veiled, boxCenter).distance(under(atScreen(bare, boxCenter))), 0.02f) << "the 3D view";
        EXPECT_LT(at(veiled, 500, 65).distance(under(at(bare, 500, 65))), 0.02f) << "the background";
        EXPECT_LT(at(veiled, textX, textY).distance(under(at(bare, textX, textY))), 0.02f) << "the label under it";
        EXPECT_LT(at(veiled, 1080, 80).distance(kButtonColor), 0.02f) << "the button over it";
    }
    gl.sceneScale = 1.0f;
}

TEST_F(RenderScreenshot, AThingWithAContactShadowMovesWithoutRedrawingTheShadowMap) {
    platform::SceneRenderer& scene = backend_->renderer()->scene();
    eng::Object& ball = w_->createObject("Ball");
    ball.transform().setPosition({2.2f, 0, -1});
    eng::Object& body = w_->createObject("Body", &ball);
    body.transform().localPosition = {0, 0.3f, 0};
    body.addComponent<eng::MeshRenderer>(eng::MeshBuilder{}.sphere(0.3f).buildShared());
    auto& contact = ball.addComponent<eng::ContactShadow>();
    contact.size = {1.6f, 1.6f};
    contact.strength = 0.6f;
    frame();
    const platform::Image before = frame();
    const std::uint64_t redraws = scene.shadowMapRedraws();

    // The patch darkens the floor beside the ball, where the sun's shadow does not fall.
    const Vec3 beside = ball.transform().position() + Vec3(0, 0, -0.55f);
    const Vec3 farAway = ball.transform().position() + Vec3(0, 0, -1.6f);
    const float near = atScreen(before, camera_->worldToScreenPoint(beside)).luminance();
    const float far = atScreen(before, camera_->worldToScreenPoint(farAway)).luminance();
    EXPECT_LT(near, far * 0.9f) << "a soft patch under the ball";

    for (int i = 1; i <= 3; ++i) {
        ball.transform().setPosition({2.2f - 0.2f * static_cast<float>(i), 0, -1});
        frame();
    }
    EXPECT_EQ(scene.shadowMapRedraws(), redraws) << "the ball is not in the map, so moving it redraws nothing";
    box_->transform().setPosition({0.5f, 0.75f, 0});
    frame();
    frame();
    EXPECT_GT(scene.shadowMapRedraws(), redraws) << "the box still is";
}

// Copies of one mesh painted in a swatch key show the colours their materials give that key, in
// one instanced draw; a material that gives none shows the key's own colour.
TEST_F(RenderScreenshot, CopiesOfOneMeshShowTheirOwnSwatchColours) {
    box_->setActive(false);
    const Color key = eng::Material::swatch(0), red = Color::rgb(0xD03030), green = Color::rgb(0x30B040);
    auto cube = eng::MeshBuilder{}.box({0.8f, 0.8f, 0.8f}, key).buildShared();
    struct Copy {
        float x;
        Color given; // what the material says the key stands for; the key itself for none
    };
    const Copy copies[] = {{-2, red}, {0, green}, {2, key}};
    for (const Copy& c : copies) {
        eng::Object& o = w_->createObject("Cube");
        o.transform().setPosition({c.x, 0.6f, 0});
        eng::Material m;
        m.unlit = true; // so the pixels are the colours themselves
        m.swatches[0] = c.given;
        o.addComponent<eng::MeshRenderer>(cube, m).castShadows = false; // drawn once a frame, by the camera
    }
    const platform::Image image = frame();
    for (const Copy& c : copies)
        EXPECT_LT(atScreen(image, camera_->worldToScreenPoint({c.x, 0.6f, 0})).distance(c.given), 0.02f) << c.x;
    const platform::SceneRenderer::Stats& stats = backend_->renderer()->scene().stats();
    EXPECT_EQ(stats.instances - stats.drawCalls, 2) << "the three cubes in one draw, the floor in another";
}

TEST_F(RenderScreenshot, AHalfResolutionViewKeepsItsPlacesAndTheUiStaysSharp) {
    platform::GlRenderer& gl = *backend_->renderer();
    const platform::Image full = frame();
    gl.sceneScale = 0.5f;
    const platform::Image half = frame();
    gl.sceneScale = 1.0f;
    // The box is where its projection says, in its colour, as at full resolution.
    const Vec3 boxCenter = camera_->worldToScreenPoint(box_->transform().position());
    EXPECT_LT(atScreen(half, boxCenter).distance(kBoxColor), 0.35f);
    EXPECT_LT(std::abs(atScreen(half, boxCenter).luminance() - atScreen(full, boxCenter).luminance()), 0.05f);
    EXPECT_LT(at(half, 500, 65).distance(kBackground), 0.03f);
    // Widgets and text are drawn over it at full resolution: the same pixels as before.
    int differing = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 40; x < 440; ++x)
            differing +=
                at(half, x, y).distance(Color{at(full, x, y).r, at(full, x, y).g, at(full, x, y).b, 1}) > 0.02f;
    EXPECT_LT(differing, 40) << "the label is as sharp as at full resolution";
    EXPECT_LT(at(half, 1080, 80).distance(kButtonColor), 0.02f);

    // An opaque card over the middle: the view is stretched around it (not under it), and every
    // pixel around it is as it was without the card.
    eng::UiDrawCommand card;
    card.rect = {400, 250, 480, 260};
    card.cornerRadius = 16;
    card.borderWidth = 4;
    card.borderColor = Color::rgb(0xf0b030);
    card.color = Color::rgb(0xfff8ec);
    eng::UiDrawCommand cover; // first, a window painted all over, so a band left out would show
    cover.rect = {0, 0, 1280, 720};
    cover.color = Color::rgb(0xff00ff);
    ui_.commands.push_back(cover);
    frame();
    frame();
    ui_.commands.back() = card;
    gl.sceneScale = 0.5f;
    const platform::Image carded = frame();
    gl.sceneScale = 1.0f;
    ui_.commands.pop_back();
    EXPECT_LT(at(carded, 640, 380).distance(card.color), 0.01f);
    int changed = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (x >= 398 && x < 882 && y >= 248 && y < 512) continue; // the card and its soft edge
            changed +=
                at(carded, x, y).distance(Color{at(half, x, y).r, at(half, x, y).g, at(half, x, y).b, 1}) > 0.01f;
        }
    EXPECT_EQ(changed, 0) << "the bands around the card hold the whole view";
}

// The first frame makes the shadow map while the small view's target is bound; the view must
// still land in that target, not in the window it is then stretched over.
TEST_F(RenderScreenshot, TheVeryFirstHalfResolutionFrameShowsTheScene) {
    backend_->renderer()->sceneScale = 0.5f;
    const platform::Image first = frame();
    const Vec3 boxCenter = camera_->worldToScreenPoint(box_->transform().position());
    EXPECT_LT(atScreen(first, boxCenter).distance(kBoxColor), 0.35f);
}

TEST_F(RenderScreenshot, NoMoreThanTwoFramesAreInFlight) {
    for (int i = 0; i < 12; ++i) {
        frame();
        backend_->present();
    }
    ASSERT_NE(backend_->fences(), nullptr);
    EXPECT_LE(backend_->fences()->pending(), 1u) << "the frame being built is the second in flight";
}

} // namespace
