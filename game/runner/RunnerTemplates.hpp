#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

// Every template of the runner's course, made once per world from the models in
// RunnerModels and kept for the whole run of the game: road pieces of the town and the farm,
// lane objects, obstacle groups, the narrow road's fixed pieces, animals, pickups, jetpack coin trails and debris.
// Groups are also listed by folder, the way the obstacle generator asks for them.
class RunnerTemplates {
public:
    static RunnerTemplates& of(eng::World& world);
    explicit RunnerTemplates(eng::World& world);

    // Lane objects, in ObjectContainer order; entry 0 is the empty lane.
    enum Lane {
        Empty,
        Barrel,
        Pot,
        Hurdle,
        HighBar,
        BlockerBus,
        BlockerWall,
        Car,
        Animal,
        CoinRow,
        JumpPad,
        Ramp,
        Trench,
        Traffic,
        Rocket,
        kLaneCount
    };

    std::vector<eng::Ref<eng::Object>> townPieces, farmPieces;
    // The narrow road in course order, its bare start first.
    std::vector<eng::Ref<eng::Object>> narrowPieces;
    std::vector<eng::Ref<eng::Object>> laneObjects;
    std::vector<eng::Ref<eng::Object>> powerUps;
    std::vector<eng::Ref<eng::Object>> flyCoinRows;
    std::vector<eng::Ref<eng::Object>> farmAnimals, streetTraffic;
    eng::Ref<eng::Object> brokenBarrel, brokenPot;

    // The group templates of a folder; empty for a folder that does not exist.
    std::vector<eng::Object*> folder(std::string_view name) const;
    // Any template by its name; null when there is none.
    eng::Object* get(std::string_view name) const;

private:
    void add(eng::Object& t);
    std::map<std::string, std::vector<eng::Ref<eng::Object>>, std::less<>> folders_;
    std::vector<eng::Ref<eng::Object>> all_;
};

} // namespace game
