/*
 * Loads the living room in a test world and checks the dogs in it: who is shown, how they are
 * built and how they find their way. Room prepares the saved purchases, loads the scene and steps
 * it once; the tests then reach the dogs through the roster's list by index. The path test records
 * the furniture's footprints once and compares the walking dog's position with them after every
 * step.
 */
#include "game/scenes/LivingRoomScene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/content/DogModel.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The order is a rule: a dog's position here is its index in the roster, its player tag and the
// index of its look.
const char* const kDogs[] = {"DogA", "DogB", "DogC", "DogD", "DogE", "DogF", "DogG", "DogH"};

struct Room {
    eng::test::TestWorld w;

    // The purchases are saved before the scene loads, because the roster is filled from them at
    // its start. With ownAll all eight dogs are present, without it only DogA.
    explicit Room(bool ownAll = false) {
        if (ownAll)
            for (const char* dog : kDogs) w->prefs().setInt(std::string("buy") + dog, 1);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.step();
    }
    PlayerIndoorManager& roster() { return *PlayerIndoorManager::instance; }
    // The checked access makes a wrong index throw instead of reading past the list.
    eng::Object& dog(int i) { return roster()._player_move.at(static_cast<std::size_t>(i))->object(); }
};

// The footprint of every piece of furniture the dogs must walk around, shrunk by a margin.
std::vector<std::pair<eng::Vec3, eng::Vec3>> footprints(eng::World& world, float margin) {
    std::vector<std::pair<eng::Vec3, eng::Vec3>> boxes;
    for (eng::NavObstacle* o : world.findObjectsOfType<eng::NavObstacle>()) {
        const eng::Transform& t = o->object().transform();
        // Half the scaled size less the margin: a size of 2 at scale 1 with margin 0.05 gives
        // 0.95. Pieces thinner than the margin would go negative and are held at 0, so they
        // contain no point.
        const eng::Vec3 half = 0.5f * o->size * t.lossyScale() - eng::Vec3(margin);
        boxes.emplace_back(t.transformPoint(o->center), glm::max(half, eng::Vec3(0)));
    }
    return boxes;
}

bool insideFurniture(const std::vector<std::pair<eng::Vec3, eng::Vec3>>& boxes, eng::World& world, const eng::Vec3& p) {
    // Entry i of boxes must belong to obstacle i, since the rotation comes from here and the box
    // from there. That holds while no obstacle is added or removed after footprints ran.
    auto obstacles = world.findObjectsOfType<eng::NavObstacle>();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Work in the obstacle's own axes: furniture may be turned.
        const eng::Vec3 local = glm::inverse(obstacles[i]->object().transform().rotation()) * (p - boxes[i].first);
        // Height is left out: a point above or below a piece still counts as inside.
        if (std::abs(local.x) < boxes[i].second.x && std::abs(local.z) < boxes[i].second.z) return true;
    }
    return false;
}

TEST(LivingRoomScene, RunsTenSecondsWithoutAnError) {
    Room room(true);
    // Kept to compare the pointer after ten seconds; a rebuilt mesh would show as a different one.
    const eng::NavMesh* mesh = room.w->system<eng::NavSystem>()->mesh();
    room.w.advance(10.0);
    EXPECT_EQ(room.w.log().count(eng::LogLevel::Error), 0);
    EXPECT_EQ(room.w.log().count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(room.w->system<eng::NavSystem>()->mesh(), mesh) << "the navmesh is built once, when the scene starts";
    EXPECT_NE(eng::Camera::main(room.w.world()), nullptr);
}

TEST(LivingRoomScene, FreshInstallShowsOnlyDogAOnSlotZero) {
    Room room;
    ASSERT_TRUE(PlayerIndoorManager::instance);
    ASSERT_EQ(room.roster()._player_move.size(), 8u);
    EXPECT_EQ(room.roster().GetPlayerLength(), 1);
    EXPECT_EQ(room.roster().GetCurrentPlayer(0)->name(), "DogA");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(room.dog(i).activeSelf(), i == 0) << kDogs[i];
    const eng::Vec3 slot = room.roster()._playerposition[0]->transform().position();
    // Read after the single step in Room, before the dog's AI and agent are checked as enabled and
    // could lead it off its slot.
    const eng::Vec3 at = room.dog(0).transform().position();
    EXPECT_LT(glm::length(eng::Vec2(at.x - slot.x, at.z - slot.z)), 0.01f);
    room.w.advance(0.3);
    EXPECT_TRUE(room.dog(0).getComponent<PLayerIndoorAI>()->enabled());
    EXPECT_TRUE(room.dog(0).getComponent<eng::NavAgent>()->enabled());
}

TEST(LivingRoomScene, EightDistinctDogsWithSeparateMovableParts) {
    Room room(true);
    EXPECT_EQ(room.roster().GetPlayerLength(), 8);
    // Sets drop duplicates, so a size of 8 at the end means that no two dogs share the same look
    // or the same place.
    std::set<std::tuple<unsigned, int, int, int, int>> looks;
    std::set<std::pair<float, float>> slots;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kDogs[i]);
        eng::Object& dog = room.dog(i);
        EXPECT_EQ(dog.name(), kDogs[i]);
        EXPECT_EQ(dog.getComponent<PlayerInfo>()->PlayerName, kDogs[i]);
        EXPECT_EQ(dog.getComponent<PlayerInfo>()->GetPlayerTag(), i);
        for (const char* part : {"Model/Body", "Model/Head", "Model/Head/EarL", "Model/Head/EarR", "Model/Tail",
                                 "Model/LegFL", "Model/LegFR", "Model/LegBL", "Model/LegBR"}) {
            eng::Object* o = dog.findChild(part);
            // Stops the test at a missing part, because the pointer is used right after.
            ASSERT_NE(o, nullptr) << part;
            auto* renderer = o->getComponent<eng::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part;
            EXPECT_FALSE(renderer->mesh->empty()) << part;
        }
        // The legs swing from the hips: their joints sit above the feet.
        EXPECT_GT(dog.findChild("Model/LegFL")->transform().localPosition.y, 0.1f);
        const DogModel::Look& look = DogModel::look(i);
        // Packs the colour into one number with eight bits a channel, so it can be ordered in the
        // set: red 1, green 0.5, blue 0 gives 255, 127 and 0.
        const auto hex = [](eng::Color c) {
            return static_cast<unsigned>(c.r * 255) << 16 | static_cast<unsigned>(c.g * 255) << 8 |
                   static_cast<unsigned>(c.b * 255);
        };
        looks.emplace(hex(look.coat), static_cast<int>(look.pattern), static_cast<int>(look.ears),
                      static_cast<int>(look.tail), static_cast<int>(look.size * 100));
        const eng::Vec3 p = dog.transform().position();
        slots.emplace(p.x, p.z);
        EXPECT_EQ(dog.layer(), room.w->layers().find("Player"));
    }
    EXPECT_EQ(looks.size(), 8u);
    EXPECT_EQ(slots.size(), 8u) << "every dog on a slot of its own";

    std::set<int> ears, tails;
    for (int i = 0; i < 8; ++i) {
        ears.insert(static_cast<int>(DogModel::look(i).ears));
        tails.insert(static_cast<int>(DogModel::look(i).tail));
    }
    EXPECT_EQ(ears.size(), 4u);
    EXPECT_EQ(tails.size(), 4u);
    // Each dog also has a washing model, and all of them start hidden.
    EXPECT_EQ(room.roster()._player_wash.size(), 8u);
    for (const auto& model : room.roster()._player_wash) EXPECT_FALSE(model->activeSelf());
}

TEST(LivingRoomScene, DogsPathAroundTheFurniture) {
    Room room(true);
    // Gives the agents time to be enabled before a destination is set.
    room.w.advance(0.3);
    eng::World& world = room.w.world();
    // The margin of 0.05 lets a dog brush along an edge without counting as inside.
    const auto boxes = footprints(world, 0.05f);

    // DogA walks from its kennel at the back left, past the sofa and the table, to the food bowl.
    eng::Object& dog = room.dog(0);
    auto& agent = *dog.getComponent<eng::NavAgent>();
    const eng::Vec3 bowl = world.find("PotsFood")->transform().position();
    // Half a unit in front of the bowl, so the goal is not the bowl's own position.
    const eng::Vec3 target = bowl + eng::Vec3(0, 0, -0.5f);
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_GE(agent.pathCorners().size(), 2u) << "the sofa stands on the straight line; the path bends round it";
    bool clear = true;
    // At most 900 steps, so a dog that gets stuck ends in a failed check and not in an endless
    // loop.
    for (int frame = 0; frame < 60 * 15 && agent.hasPath(); ++frame) {
        room.w.step();
        // Once false, it stays false, so a single step inside the furniture is enough to fail.
        clear = clear && !insideFurniture(boxes, world, dog.transform().position());
    }
    EXPECT_TRUE(clear) << "the dog never stood inside a piece of furniture";
    const eng::Vec3 at = dog.transform().position();
    EXPECT_LT(glm::length(eng::Vec2(at.x - target.x, at.z - target.z)), 0.1f);

    // Every slot can reach the bowls, the treadmill and both doorways.
    const eng::NavMesh& mesh = *world.system<eng::NavSystem>()->mesh();
    for (const char* spot : {"PotsWater", "Treadmill", "DoorTalk", "DoorStore"})
        for (const auto& slot : room.roster()._playerposition) {
            SCOPED_TRACE(std::string(spot) + " from " + slot->name());
            const eng::Vec3 goal = world.find(spot)->transform().position();
            auto path = mesh.findPath(slot->transform().position(), goal);
            ASSERT_TRUE(path);
            const eng::Vec3 end = path->back();
            // The path may end up to one unit from the spot, measured on the floor plane only.
            EXPECT_LT(glm::length(eng::Vec2(end.x - goal.x, end.z - goal.z)), 1.0f);
        }
}

} // namespace
} // namespace game
