/*
 * Spawns particles into one vector, then ages, moves, fades and removes them there as time
 * advances. Starting emission resets the clock and the carried fraction before firing the burst;
 * while playing, each step turns rate times elapsed time into whole spawns. Particles are stored
 * in world or local space according to worldSpace, which spawning, gravity and bounds all take
 * into account.
 */
#include "engine/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/World.hpp"

namespace eng {

void ParticleEmitter::onCreate() {
    // Its own generator, so adding an effect never changes the game's random sequence.
    const std::uint64_t s =
        seed ? seed : std::hash<std::string>{}(name()) ^ (world().time().frameCount() * 0x9e3779b97f4a7c15ull);
    random_.seed(s);
}

void ParticleEmitter::onStart() {
    if (playOnStart) play();
}

void ParticleEmitter::onUpdate() { simulate(world().time().delta()); }

void ParticleEmitter::play() {
    playing_ = true;
    emitTime_ = 0;
    emitAccumulator_ = 0;
    emit(burst);
}

void ParticleEmitter::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleEmitter::spawnOne() {
    // At the cap a spawn is dropped, not queued; a negative cap counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    const Vec3 local{area.x * (random_.value() - 0.5f), area.y * (random_.value() - 0.5f),
                     area.z * (random_.value() - 0.5f)};
    // Uniform direction inside the cone around +Y.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Picking the cosine evenly, not the angle, keeps directions from bunching around the axis. A
    // spread of 180 gives cosMax = -1, so the cosine covers 1 to -1.
    const float cosTheta = 1.0f - random_.value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.value() * 6.2831853f;
    const Vec3 localDir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    const float speed = random_.range(speedMin, speedMax);
    if (worldSpace) {
        p.position = transform().transformPoint(local);
        p.velocity = transform().transformDirection(localDir) * speed;
    } else {
        p.position = local;
        p.velocity = localDir * speed;
    }
    // The floor keeps age / lifetime from dividing by zero in simulate().
    p.lifetime = std::max(1e-3f, random_.range(lifetimeMin, lifetimeMax));
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    // Gravity is given in world axes, so local particles need it turned into the emitter's frame.
    const Vec3 g = worldSpace ? gravity : glm::inverse(transform().rotation()) * gravity;
    // Without the clamp, a long step with drag * dt above 1 would reverse the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = startSize + (endSize - startSize) * t;
        p.color = lerp(startColor, endColor, t);
    }
    // Removing before emitting frees room under maxParticles for this step's spawns.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    emitTime_ += dt;
    emitAccumulator_ += rate * dt;
    // At rate 10 and dt 0.25, 2.5 are due: two spawn and 0.5 carries over, so the next step spawns
    // three.
    const int due = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(due);
    emit(due);
    if (!looping && emitTime_ >= duration) playing_ = false;
}

Bounds ParticleEmitter::worldBounds() const {
    Bounds b;
    const float half = std::max(startSize, endSize) * 0.5f;
    for (const Particle& p : particles_) {
        const Vec3 at = worldPosition(p);
        b.add(at - Vec3(half));
        b.add(at + Vec3(half));
    }
    if (b.empty()) {
        b.add(-area * 0.5f);
        b.add(area * 0.5f);
        b = b.transformed(transform().worldMatrix());
    }
    return b;
}

Vec3 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

} // namespace eng
