// 2D bodies: one fixed step of a brick-breaker board (walls, a grid of bricks, fast balls), and
// the point and ray queries a puzzle board asks per tap.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "support/TestWorld.hpp"

namespace {

// Zero gravity and a restitution of 1 with no friction are set so that balls keep moving between
// bounces. Passing 0 balls leaves only walls and bricks, which is what the two query benchmarks
// use.
void buildBoard(eng::World& w, int balls) {
    auto& physics = eng::Physics2D::of(w);
    physics.setGravity({0, 0});
    auto& walls = w.createObject("Walls").addComponent<eng::EdgeCollider2D>();
    walls.points = {{-6, -4}, {-6, 4}, {6, 4}, {6, -4}};
    // The four points trace only left, top and right; looping joins the last to the first and so
    // closes the bottom.
    walls.loop = true;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 10; ++col) {
            eng::Object& brick = w.createObject("Brick");
            // Spacing of 1.0 by 0.45 around 0.9 by 0.35 boxes leaves a 0.1 gap both ways.
            brick.transform().localPosition = {-4.5f + col, 1.0f + 0.45f * static_cast<float>(row), 0};
            brick.addComponent<eng::BoxCollider2D>().size = {0.9f, 0.35f};
        }
    for (int i = 0; i < balls; ++i) {
        eng::Object& ball = w.createObject("Ball" + std::to_string(i));
        // Rows of 40, spaced wider than the 0.16 diameter so balls start apart: ball 199 lands in
        // column 39, row 4, at (4.25, -2.5), below the bricks.
        ball.transform().localPosition = {-5.5f + 0.25f * static_cast<float>(i % 40),
                                          -3.5f + 0.25f * static_cast<float>(i / 40), 0};
        auto& shape = ball.addComponent<eng::CircleCollider2D>();
        shape.radius = 0.08f;
        shape.restitution = 1;
        shape.friction = 0;
        auto& body = ball.addComponent<eng::Body2D>();
        body.bullet = true;
        body.startVelocity = {3.0f + 0.01f * static_cast<float>(i), 8.0f};
    }
}

void BM_Physics2DFixedStep(benchmark::State& state) {
    eng::test::TestWorld w;
    buildBoard(w.world(), static_cast<int>(state.range(0)));
    auto& physics = eng::Physics2D::of(w.world());
    const bool bullets = state.range(1) != 0;
    // Overrides the bullet flag buildBoard set, before the first step.
    for (auto* b : w->findObjectsOfType<eng::Body2D>()) b->bullet = bullets;
    // The board is not reset, so each step continues from the last.
    for (auto _ : state) physics.fixedStep(w.world(), 0.02f);
}
BENCHMARK(BM_Physics2DFixedStep)->Args({20, 1})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

void BM_Physics2DPointQuery(benchmark::State& state) {
    eng::test::TestWorld w;
    buildBoard(w.world(), 0);
    auto& physics = eng::Physics2D::of(w.world());
    // Falls inside the brick at column 5, row 2, which spans y 1.725 to 2.075.
    for (auto _ : state) benchmark::DoNotOptimize(physics.pointQuery({0.5f, 2.0f}));
}
BENCHMARK(BM_Physics2DPointQuery)->Unit(benchmark::kMicrosecond);

void BM_Physics2DRaycast(benchmark::State& state) {
    eng::test::TestWorld w;
    buildBoard(w.world(), 0);
    auto& physics = eng::Physics2D::of(w.world());
    // Climbs to y 0.825 at x of about 0.63, meeting the bottom brick of column 5.
    for (auto _ : state) benchmark::DoNotOptimize(physics.raycast({0.2f, -3.5f}, {0.1f, 1}));
}
BENCHMARK(BM_Physics2DRaycast)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
