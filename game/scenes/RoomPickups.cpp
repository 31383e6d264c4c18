#include "game/scenes/RoomPickups.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ContactShadow.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/CoinRewardManager.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/RunnerModels.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/PooledEffect.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using Type = CoinReward::RewardType;
namespace palette = style::palette;

constexpr float kHover = 0.4f;      // pickups float above the floor, so they read as something to take
constexpr float kTapRadius = 0.38f; // a little larger than the coin, for fingers

struct Spot {
    Type type;
    eng::Vec3 at; // on the floor, clear of the furniture and the dogs' bowls
};
// Offered in this order: a coin first, so the first pickup a player sees pays coins.
constexpr Spot kSpots[] = {{Type::Coin, {-0.9f, 0, -1.9f}},
                           {Type::Eat, {1.8f, 0, 0.3f}},
                           {Type::Coin, {-0.3f, 0, 1.9f}},
                           {Type::Water, {2.1f, 0, -2.2f}},
                           {Type::Coin, {-2.6f, 0, -1.9f}}};

HouseModels::MeshPtr modelOf(Type type) {
    switch (type) {
    case Type::Eat: return HouseModels::FoodSack();
    case Type::Water: return HouseModels::Bowl(palette::sky, palette::bowlWater, false);
    default: return RunnerModels::Coin();
    }
}

eng::Object& pickupEffect(eng::World& world) {
    return staging::templateOnce(world, "PickupEffect", [](eng::Object& effect) {
        staging::particles(effect, {.playOnStart = false,
                                    .looping = false,
                                    .rate = 0,
                                    .burst = 18,
                                    .lifetime = {0.4f, 0.8f},
                                    .speed = {1.0f, 2.0f},
                                    .spread = 60,
                                    .gravity = {0, -2.5f, 0},
                                    .startSize = 0.1f,
                                    .endSize = 0.02f,
                                    .startColor = palette::gold,
                                    .endColor = palette::sparkle.withAlpha(0),
                                    .shape = eng::ParticleEmitter::Shape::Square});
        effect.addComponent<PooledEffect>().lifetime = 1.0f;
    });
}
} // namespace

eng::Object& buildRoomPickups(eng::World& world) {
    eng::Object& root = world.createObject("CoinRewards");
    auto& manager = root.addComponent<CoinRewardManager>();
    manager.Effect = &pickupEffect(world);
    const eng::AudioClipPtr clip = SynthBank::of(world).clip("coin");
    int n = 0;
    for (const Spot& spot : kSpots) {
        eng::Object& o = staging::piece(world, "CoinReward" + std::to_string(n++), modelOf(spot.type),
                                        {.at = spot.at + eng::Vec3{0, kHover, 0}, .parent = &root});
        if (spot.type == Type::Eat) o.transform().localScale = eng::Vec3{0.55f};
        if (spot.type == Type::Water) o.transform().localScale = eng::Vec3{0.8f};
        // It spins all the time: a soft patch on the floor instead of a place in the room's shadow map.
        auto& patch = o.addComponent<eng::ContactShadow>();
        patch.size = eng::Vec2{0.6f}; // scaled with the pickup
        patch.height = kHover;
        patch.strength = 0.3f;
        o.setLayer("SceneObj"); // the room's tap dispatch hands taps on this layer to the pickup
        auto& shape = o.addComponent<eng::SphereCollider>();
        shape.radius = kTapRadius / o.transform().localScale.x;
        shape.isTrigger = true; // no dog bumps into it
        auto& reward = o.addComponent<CoinReward>();
        reward.curentType = spot.type;
        reward.Effect = manager.Effect;
        reward.EfectClip = clip;
        manager.coinreward.emplace_back(&reward);
    }
    return root;
}

} // namespace game
