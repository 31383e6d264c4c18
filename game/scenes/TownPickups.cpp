#include "game/scenes/TownPickups.hpp"

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/care/Coin.hpp"
#include "game/care/CoinManager.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/RewardSpecilFood.hpp"
#include "game/care/SpecilFood.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/RunnerModels.hpp"
#include "game/content/SynthBank.hpp"
#include "game/content/ToyModels.hpp"
#include "game/frame/PooledEffect.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using Type = CoinReward::RewardType;
using eng::Vec3;
namespace palette = style::palette;

constexpr float kFloatHeight = 0.5f;    // at the height of the dog's body, so running over one takes it
constexpr float kReach = 0.35f;         // how close the dog must come
constexpr float kInnerPavement = 10.5f; // the middle of the pavements round the park
constexpr float kOuterPavement = 17.5f; // and along the houses

struct Treat {
    const char* name; // its saved availability goes by this name
    Type type;
    Vec3 at;
};
// On the park's lawns, away from the roads, so only the dog ever reaches one.
constexpr Treat kTreats[] = {{"TreatEnergy", Type::Energy, {-6.5f, 0, 1.0f}},
                             {"TreatPower", Type::Power, {5.5f, 0, -3.0f}},
                             {"TreatAgility", Type::Agility, {-5.5f, 0, 8.5f}}};

HouseModels::MeshPtr treatModel(Type type) {
    switch (type) {
    case Type::Power: return HouseModels::Bowl(palette::heart, palette::kibble, true);
    case Type::Agility: return RunnerModels::ShoePickup();
    default: return ToyModels::Bone();
    }
}

eng::Object& collectEffect(eng::World& world) {
    return staging::templateOnce(world, "WalkPickupEffect", [](eng::Object& effect) {
        staging::particles(effect, {.playOnStart = false,
                                    .looping = false,
                                    .rate = 0,
                                    .burst = 16,
                                    .lifetime = {0.4f, 0.7f},
                                    .speed = {1.2f, 2.2f},
                                    .spread = 60,
                                    .gravity = {0, -3, 0},
                                    .startSize = 0.12f,
                                    .endSize = 0.02f,
                                    .startColor = palette::gold,
                                    .endColor = palette::sparkle.withAlpha(0),
                                    .shape = eng::ParticleEmitter::Shape::Square});
        effect.addComponent<PooledEffect>().lifetime = 1.0f;
    });
}

// A pickup the dog takes by touch: a trigger the camera's and the taps' rays pass through.
eng::Object& touchPickup(eng::World& world, const std::string& name, HouseModels::MeshPtr mesh, Vec3 at,
                         eng::Object& parent) {
    eng::Object& o =
        staging::piece(world, name, std::move(mesh), {.at = at + Vec3{0, kFloatHeight, 0}, .parent = &parent});
    o.setLayer(eng::Layers::kIgnoreRaycast);
    auto& reach = o.addComponent<eng::SphereCollider>();
    reach.radius = kReach;
    reach.isTrigger = true;
    return o;
}
} // namespace

void buildTownPickups(eng::World& world) {
    eng::Object& coins = world.createObject("Coins");
    auto& manager = coins.addComponent<CoinManager>();
    manager.Effect = &collectEffect(world);
    const eng::AudioClipPtr clip = SynthBank::of(world).clip("coin");

    // Coin lines: a short trail across the lawn, then the park's south and west pavements, and
    // along the houses on the north side for a longer walk.
    std::vector<Vec3> spots;
    for (float z = -6; z <= -1.4f; z += 1.5f) spots.push_back({-5.2f, 0, z}); // a trail from where the walk starts
    for (float x = -8; x <= 8.1f; x += 2) spots.push_back({x, 0, -kInnerPavement});
    for (float z = -6; z <= 6.1f; z += 3) spots.push_back({-kInnerPavement, 0, z});
    for (float x = -9; x <= 9.1f; x += 3) spots.push_back({x, 0, kOuterPavement});
    int n = 0;
    for (const Vec3& at : spots) {
        eng::Object& o = touchPickup(world, "Coin" + std::to_string(n++), RunnerModels::Coin(), at, coins);
        auto& coin = o.addComponent<Coin>();
        coin.type = static_cast<int>(Type::Coin);
        coin.Effect = manager.Effect;
        coin.clip = clip;
    }

    eng::Object& treats = world.createObject("SpecilFoods");
    auto& refill = treats.addComponent<RewardSpecilFood>();
    const eng::AudioClipPtr chime = SynthBank::of(world).clip("cheer");
    for (const Treat& t : kTreats) {
        auto& food = touchPickup(world, t.name, treatModel(t.type), t.at, treats).addComponent<SpecilFood>();
        food.curentType = static_cast<int>(t.type);
        food.Effect = manager.Effect;
        food.EfectClip = chime;
        refill.coinreward.emplace_back(&food);
    }
}

} // namespace game
