#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/runner/RunnerAutoPilot.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "tests/game/runner/RunnerWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// How varied a picture is: the spread of its brightness. A blank or one-colour frame is near 0.
float spread(const platform::Image& image) {
    double sum = 0, sq = 0;
    const std::size_t n = image.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = (image.pixels[i * 4] + image.pixels[i * 4 + 1] + image.pixels[i * 4 + 2]) / 765.0;
        sum += v;
        sq += v * v;
    }
    const double mean = sum / static_cast<double>(n);
    return static_cast<float>(sq / static_cast<double>(n) - mean * mean);
}

// The run goes on headless; only its pictures are drawn. Each must show a scene (not blank).
void shootRun(game::test::RunnerWorld& r, platform::DesktopBackend& backend, const char* dir, const std::string& name) {
    r.w->setBackend(&backend);
    r.w.step();
    const platform::Image image = backend.renderer()->readPixels(backend.screenSize());
    r.w->setBackend(nullptr);
    if (dir) platform::writePng(std::string(dir) + "/" + name, image);
    EXPECT_GT(spread(image), 0.005f) << name;
}

// A run as the player sees it: the town, a jump, a roll, the jetpack, the farm and a crash. Each
// picture must show a scene (not blank); with PETGAME_SHOT_DIR set they are saved there.
TEST(RunnerScreenshot, RunJumpRollJetpackFarmAndCrash) {
    platform::DesktopBackend backend(platform::test::offscreenConfig());
    if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";
    game::test::RunnerWorld r(false, 21);
    backend.attach(r.w.world());
    r.startRun();
    auto& pilot = r.w->createObject("AutoPilot").addComponent<game::RunnerAutoPilot>();
    pilot.dog = &r.dog();
    const char* dir = std::getenv("PETGAME_SHOT_DIR");

    auto shoot = [&](const std::string& name) { shootRun(r, backend, dir, name); };
    auto runOn = [&](double seconds) {
        const double end = r.w->time().realtime() + seconds;
        while (r.w->time().realtime() < end) {
            r.w.step();
            if (r.dog().CurrentState == game::PlayerStates::Idle && !r.dog().isInvoking("RespawnRun"))
                r.dog().RespwanPlayer();
        }
    };

    runOn(8);
    shoot("runner-town.png");
    r.input().isJump = true;
    runOn(0.35);
    shoot("runner-jump.png");
    runOn(1.0);
    r.input().RollPlayer();
    runOn(0.3);
    shoot("runner-roll.png");

    eng::Collider& jetpack = r.thing("FlyMode", r.dog().transform().position() + eng::Vec3(0, 0, 80), true);
    r.dog().onTriggerEnter(jetpack);
    runOn(3.0);
    shoot("runner-jetpack.png");
    r.dog().JetPackPowerReset();

    r.game().ChangeWorld();
    runOn(28);
    shoot("runner-farm.png");

    pilot.setEnabled(false);
    // A power-up left lying on the road may be running: the dog meets the wall on foot.
    if (r.dog().CurrentState == game::PlayerStates::fly) r.dog().JetPackPowerReset();
    r.dog().PowerJumpReset();
    for (int i = 0; i < 300 && r.dog().CurrentState != game::PlayerStates::PlayerAlive; ++i) runOn(0.02);
    const eng::Vec3 at = r.dog().transform().position();
    auto& wall = static_cast<eng::BoxCollider&>(r.thing("Obstacle", {at.x, 0, at.z + 5}));
    wall.size = {8, 2, 0.4f};
    wall.center = {0, 1, 0};
    for (int i = 0; i < 600 && r.dog().CurrentState == game::PlayerStates::PlayerAlive; ++i) r.w.step();
    r.w.advance(0.6); // no continue this time
    shoot("runner-crash.png");
    r.w.advance(2.5);
    shoot("runner-run-over.png");
    // The continue offer after a crash, or the end screen after a fall.
    EXPECT_TRUE(r.panel().isGameEnd || r.panel().GameEndMenuParent->activeSelf());
}

// The narrow road of the second world: the fixed course with its obstacles, and a rocket coming.
TEST(RunnerScreenshot, TheNarrowRoad) {
    platform::DesktopBackend backend(platform::test::offscreenConfig());
    if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";
    game::test::RunnerWorld r(false, 3);
    backend.attach(r.w.world());
    r.prefs().setInt("isWorld1Purchased", 1);
    game::MainMenuScreens::Static->SelectWorld("World2");
    r.w.step();
    r.startRun();
    auto& pilot = r.w->createObject("AutoPilot").addComponent<game::RunnerAutoPilot>();
    pilot.dog = &r.dog();
    const char* dir = std::getenv("PETGAME_SHOT_DIR");
    auto shoot = [&](const std::string& name) { shootRun(r, backend, dir, name); };
    auto step = [&] {
        r.w.step();
        if (r.dog().CurrentState == game::PlayerStates::Idle && !r.dog().isInvoking("RespawnRun"))
            r.dog().RespwanPlayer();
    };
    // Up to the hurdles of the second piece, then on until a rocket flies at the dog.
    for (int i = 0; i < 60 * 60 && r.dog().transform().position().z < 30; ++i) step();
    shoot("runner-narrow.png");
    auto rocketAhead = [&] {
        const float z = r.dog().transform().position().z;
        for (eng::Object* lot : r.w->findAllWithTag("Destroy"))
            if (eng::Object* rocket = lot->findChild("Pf_Rocket")) {
                const float gap = rocket->transform().position().z - z;
                if (gap > 8 && gap < 13) return true;
            }
        return false;
    };
    for (int i = 0; i < 60 * 120 && !rocketAhead(); ++i) step();
    EXPECT_TRUE(rocketAhead());
    shoot("runner-rocket.png");
}

} // namespace
