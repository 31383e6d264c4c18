#pragma once
#include <array>
#include <stdexcept>
#include <string>

#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "game/care/BaseReaction.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// Counts the times the roster sends the dog back to idling.
class CountingIndoorAI : public eng::Clonable<CountingIndoorAI, PLayerIndoorAI> {
public:
    int idles = 0;
    void ChangeToIdle() override { ++idles; }
};

// Counts the dogs it is handed.
class CountingReaction : public eng::Clonable<CountingReaction, BaseReaction> {
public:
    int handed = 0;
    void SetPLayerReaction(PLayerBaseAI&) override { ++handed; }
};

// The smallest living room the roster needs: a floor, eight dogs "DogA" to "DogH" with every
// component the roster switches, eight slots 2 m apart along x, eight washroom models, eight
// dirt keepers, a reward effect and a camera rig.
inline void buildRosterRoom(eng::World& world) {
    eng::NavSystem::of(world);
    world.createObject("Floor").addComponent<eng::NavSurface>().size = {30, 0.2f, 10};
    auto& roster = world.createObject("Roster").addComponent<PlayerIndoorManager>();
    roster._camera = world.createObject("CameraRig").addComponent<ThirdPersonCameraRig>();
    roster.rewardeffect = &world.createTemplate("RewardEffect");
    for (int i = 0; i < 8; ++i) {
        const std::string name = std::string("Dog") + static_cast<char>('A' + i);
        eng::Object& slot = world.createObject("Slot" + std::to_string(i));
        slot.transform().localPosition = {-7.0f + 2.0f * static_cast<float>(i), 0.1f, 3};
        roster._playerposition.emplace_back(&slot);

        eng::Object& dog = world.createObject(name);
        dog.transform().localPosition = {0, 0.1f, -3};
        dog.addComponent<PlayerInfo>().PlayerName = name;
        dog.addComponent<PlayerAniController>();
        dog.addComponent<eng::NavAgent>();
        dog.addComponent<PLayerMove>();
        roster._player_move.emplace_back(&dog.addComponent<CountingIndoorAI>());

        eng::Object& wash = world.createObject("Wash" + name);
        wash.setActive(i == 3); // one left shown, to see it hidden
        roster._player_wash.emplace_back(&wash);
        roster._all_dirtymanager.emplace_back(&world.createObject("Dirt" + name).addComponent<DirtyManager>());
        roster._player_reaction.emplace_back(&world.createObject("Spots" + name));
    }
}

// A test world with the room registered and the given dogs bought beforehand (the roster's
// statics start over with every World).
struct RosterWorld {
    eng::test::TestWorld w;

    explicit RosterWorld(std::initializer_list<const char*> alsoOwned = {}) {
        for (const char* dog : alsoOwned) w->prefs().setInt(std::string("buy") + dog, 1);
        w->scenes().add("RosterRoom", buildRosterRoom);
        w.loadNow("RosterRoom");
        w.step(); // the frame in which the scene's components start
    }

    PlayerIndoorManager& roster() { return *PlayerIndoorManager::instance; }
    // Hidden dogs too, which look-ups by name do not see.
    eng::Object& dog(const std::string& name) {
        for (const auto& d : roster()._player_move)
            if (d->name() == name) return d->object();
        throw std::out_of_range("no dog " + name);
    }
    eng::Object& slot(int i) { return *roster()._playerposition.at(static_cast<std::size_t>(i)); }
};

template <class T>
bool isOn(const eng::Object& dog) {
    const T* c = dog.getComponent<T>();
    return c && c->enabled();
}

// Which of agent, steering and own behaviour are on: "agent move ai" with '-' for off.
inline std::string control(const eng::Object& dog) {
    std::string s;
    s += isOn<eng::NavAgent>(dog) ? "agent " : "- ";
    s += isOn<PLayerMove>(dog) ? "move " : "- ";
    s += isOn<PLayerIndoorAI>(dog) ? "ai" : "-";
    return s;
}

inline float flatDistance(const eng::Vec3& a, const eng::Vec3& b) {
    return glm::length(eng::Vec2(a.x - b.x, a.z - b.z));
}

} // namespace game::test
