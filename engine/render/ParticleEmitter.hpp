#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

// Simple CPU particles (sparkles, bubbles, rain, snow, dust). Simulated in onUpdate on scaled
// time, so they behave the same headless and in tests; the renderer only draws them.
// Particles leave along the emitter's local +Y within `spread` degrees, from a random point of
// the `area` box (centred on the emitter).
class ParticleEmitter : public Clonable<ParticleEmitter, Renderer> {
public:
    enum class Shape { Round, Square, Streak }; // Streak stretches along the velocity (rain)

    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color{1, 1, 1, 1};
    };

    bool playOnStart = true;
    bool looping = true;
    float duration = 1.0f; // seconds of emission when not looping
    float rate = 10;       // particles per second while emitting
    int burst = 0;         // particles emitted at once on play()
    float lifetimeMin = 1.0f, lifetimeMax = 1.5f;
    float speedMin = 1.0f, speedMax = 2.0f;
    float spread = 25;      // cone half-angle in degrees; 180 = every direction
    Vec3 area{0};           // emission box size, local units
    Vec3 gravity{0, -3, 0}; // world units / s^2
    float drag = 0;         // fraction of speed lost per second
    float startSize = 0.15f, endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Shape shape = Shape::Round;
    int maxParticles = 500;
    bool worldSpace = true; // false: particles follow the emitter's transform
    std::uint64_t seed = 0; // 0: derived from the object's name and the creation frame

    void play();
    void stop(bool clearParticles = false);
    void emit(int count);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Still emitting or particles still in flight.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world space, whether or not the emitter simulates in world space.
    Vec3 worldPosition(const Particle& p) const;
    // Advances the simulation; onUpdate calls it with the frame's scaled delta.
    void simulate(float dt);
    // Around the particles in flight, or the emission box when there are none.
    Bounds worldBounds() const override;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void spawnOne();

    std::vector<Particle> particles_;
    Random random_;
    float emitAccumulator_ = 0;
    float emitTime_ = 0;
    bool playing_ = false;
};

} // namespace eng
