/*
 * Runs seeded emitters in a stepped TestWorld and checks how many particles live, how they move
 * and that a run repeats exactly. makeEmitter supplies the emitter with a fixed seed, the tests
 * set its fields before advancing time, and the expected values then follow from rate, lifetime
 * and elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

ParticleEmitter& makeEmitter(test::TestWorld& w, Vec3 at = {0, 0, 0}) {
    Object& o = w->createObject("Sparkles");
    o.transform().setPosition(at);
    ParticleEmitter& e = o.addComponent<ParticleEmitter>();
    e.seed = 7;
    return e;
}

TEST(ParticleEmitter, EmitsAtItsRateAndParticlesDieOfAge) {
    test::TestWorld w;
    ParticleEmitter& e = makeEmitter(w);
    e.rate = 20;
    e.lifetimeMin = e.lifetimeMax = 0.5f;
    w.advance(0.25);
    // 20 per second for 0.25 s gives 5, and none has reached the 0.5 s lifetime yet.
    EXPECT_NEAR(static_cast<double>(e.particleCount()), 5.0, 1.0);
    w.advance(1.0);
    // Steady state: rate x lifetime alive at once.
    EXPECT_NEAR(static_cast<double>(e.particleCount()), 10.0, 1.0);
    for (const auto& p : e.particles()) EXPECT_LT(p.age, 0.5f);
    e.stop();
    w.advance(0.6);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, BurstsOneShotsAndRespectsTheCap) {
    test::TestWorld w;
    ParticleEmitter& e = makeEmitter(w);
    e.playOnStart = false;
    e.rate = 0;
    e.burst = 30;
    e.maxParticles = 25;
    w.step();
    EXPECT_EQ(e.particleCount(), 0u);
    e.play();
    // play() emits the burst at once, without a step, and the cap cuts 30 to 25.
    EXPECT_EQ(e.particleCount(), 25u);

    ParticleEmitter& once = makeEmitter(w);
    once.looping = false;
    once.duration = 0.5f;
    once.rate = 10;
    w.advance(0.6);
    EXPECT_FALSE(once.isPlaying());
    const auto count = once.particleCount();
    w.step();
    EXPECT_LE(once.particleCount(), count); // no new ones after the duration
}

TEST(ParticleEmitter, MovesUnderGravityAndScaledTimeOnly) {
    test::TestWorld w;
    ParticleEmitter& e = makeEmitter(w, {0, 10, 0});
    e.playOnStart = false;
    e.speedMin = e.speedMax = 2;
    e.spread = 0; // straight up
    e.gravity = {0, -10, 0};
    e.startSize = 1;
    e.endSize = 0;
    e.lifetimeMin = e.lifetimeMax = 10;
    w.step();
    e.emit(1);
    w.advance(0.5);
    ASSERT_EQ(e.particleCount(), 1u);
    const auto& p = e.particles().front();
    // The exact velocity is 2 - 10 x 0.5 = -3 and the exact height below is 10 + 1 - 1.25 = 9.75;
    // the margin of 0.2 leaves room for motion computed in steps.
    EXPECT_NEAR(p.velocity.y, 2 - 10 * 0.5f, 0.2f);
    EXPECT_NEAR(p.position.y, 10 + 2 * 0.5f - 0.5f * 10 * 0.25f, 0.2f);
    // Size falls evenly from 1 to 0 over 10 s, so after 0.5 s it is 1 - 0.05 = 0.95.
    EXPECT_NEAR(p.size, 0.95f, 0.01f);
    // Copied, because p is a reference and a later step could move the particle behind it.
    const Vec3 before = p.position;
    w->time().setTimeScale(0);
    w.advance(0.5);
    EXPECT_EQ(e.particles().front().position, before);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    auto run = [] {
        test::TestWorld w;
        ParticleEmitter& e = makeEmitter(w);
        e.spread = 180;
        e.area = {2, 0, 2};
        w.advance(1.0);
        std::vector<Vec3> positions;
        for (const auto& p : e.particles()) positions.push_back(p.position);
        return positions;
    };
    const auto a = run();
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run());
}

} // namespace
} // namespace eng
