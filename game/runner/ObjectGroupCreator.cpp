/*
 * Turns the group's row table into lane objects as soon as the component is created. onCreate
 * walks the rows in order; for each, buildRow takes the indexes and offsets or draws them,
 * instantiates the templates as children of the group, opens a full wall of blockers and pushes
 * End forward. Lane1 to Lane3 and blockerCount hold the state of one row, while End and
 * destroyedBlockerCount carry over to the next.
 */
#include "game/runner/ObjectGroupCreator.hpp"

#include <array>

#include "engine/core/World.hpp"
#include "game/runner/ObjectContainer.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace game {

void ObjectGroupCreator::onCreate() {
    if (!End) End = object().findChild("End");
    for (Stage = 0; Stage < static_cast<int>(Objects.size()); ++Stage) {
        buildRow(Stage);
        // An empty lane writes nothing, so an object left from this row would be counted among the
        // next row's blockers.
        Lane1 = Lane2 = Lane3 = nullptr;
        blockerCount = 0;
    }
}

void ObjectGroupCreator::reportOnce(const std::string& text) {
    if (reported_) return;
    reported_ = true;
    world().log().warning(text);
}

void ObjectGroupCreator::buildRow(int row) {
    if (Objects.size() != offSetZ.size())
        world().log().info("ObjectGroupCreator of " + name() + ": is not equal:must be equal");
    ObjectContainer* container = ObjectContainer::Static.get();
    if (!container) return;
    const auto& all = container->AllObjects;
    // x, y, z: the template index of each lane (0 for none); w: the height of the row.
    const eng::Vec4 row_objects = Objects[static_cast<std::size_t>(row)];
    std::array<int, 3> pick{static_cast<int>(row_objects.x), static_cast<int>(row_objects.y),
                            static_cast<int>(row_objects.z)};
    std::array<float, 3> z{};
    if (static_cast<std::size_t>(row) < offSetZ.size()) {
        const eng::Vec3 o = offSetZ[static_cast<std::size_t>(row)];
        z = {o.x, o.y, o.z};
    } else if (!isRandomized) {
        // A fixed row cannot be placed without its offsets; a randomised one draws its own below.
        reportOnce("ObjectGroupCreator of " + name() + ": row " + std::to_string(row) + " has no z offsets");
        return;
    }
    if (isRandomized) {
        // A draw of 0 leaves the lane empty; the height still comes from w.
        for (int& i : pick) i = world().random().range(0, static_cast<int>(all.size()));
        for (float& f : z) f = static_cast<float>(world().random().range(0, 15));
    }

    const std::array<float, 3> laneX{container->lanePositions.x, container->lanePositions.y,
                                     container->lanePositions.z};
    std::array<eng::Ref<eng::Object>*, 3> lanes{&Lane1, &Lane2, &Lane3};
    for (std::size_t lane = 0; lane < 3; ++lane) {
        const int i = pick[lane];
        if (i == 0) continue;
        if (i < 0 || static_cast<std::size_t>(i) >= all.size() || !all[static_cast<std::size_t>(i)]) {
            reportOnce("ObjectGroupCreator of " + name() + ": no lane object " + std::to_string(i));
            continue;
        }
        eng::Object& copy = world().instantiate(*all[static_cast<std::size_t>(i)], &object());
        copy.transform().localPosition = {laneX[lane], row_objects.w, z[lane]};
        *lanes[lane] = &copy;
    }

    // Three blockers side by side would leave no way through: one of them goes.
    for (auto* lane : lanes) {
        // One empty lane is already a way through, so counting can stop there, short of three.
        eng::Object* o = lane->get();
        if (!o) break;
        if (nameHas(*o, "Blocker") || nameHas(*o, "BLOCKER")) ++blockerCount;
    }
    if (blockerCount == 3) {
        eng::Ref<eng::Object>& gone = *lanes[static_cast<std::size_t>(world().random().range(0, 3))];
        gone->setActive(false);
        world().destroy(*gone);
        gone = nullptr;
        ++destroyedBlockerCount;
    }

    if (!End) {
        world().log().info("ObjectGroupCreator of :" + name() + ": is dont have End");
        return;
    }
    // With End at 12 and offsets 5, 14 and 20, the 14 moves it to 24 and the 20 then changes
    // nothing.
    for (std::size_t lane = 0; lane < 3; ++lane)
        if (z[lane] > End->transform().localPosition.z) End->transform().localPosition = {0, 0, z[lane] + 10};
}

} // namespace game
