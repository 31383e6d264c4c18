/*
 * Keeps the road ahead stocked with randomly picked groups, one per call of CreateNewObstacle. The
 * call reads the dog's static position, places a group at the cursor, and moves the cursor on by
 * the group's End plus a random gap. onStart must have filled the template list first, as an empty
 * list places nothing.
 */
#include "game/runner/ObstacleGenerator.hpp"

#include "engine/core/World.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerTemplates.hpp"

namespace game {

eng::Ref<ObstacleGenerator> ObstacleGenerator::Static;

void ObstacleGenerator::onCreate() { Static = this; }

void ObstacleGenerator::onDestroy() {
    if (Static == this) Static = nullptr;
}

void ObstacleGenerator::onStart() {
    Static = this;
    transform().setPosition({0, 0, 0});
    obstaclesGroup.clear();
    for (eng::Object* t : RunnerTemplates::of(world()).folder(floderName)) obstaclesGroup.emplace_back(t);
}

void ObstacleGenerator::CreateNewObstacle() {
    if (PlayerController::isPlayerDead) return;
    if (PlayerController* dog = PlayerController::Static.get();
        dog && (dog->CurrentState == PlayerStates::PlayerDead || dog->CurrentState == PlayerStates::Idle))
        return;
    const float dogZ = PlayerController::thisPosition.z;
    eng::Vec3 cursor = transform().position();
    // Enough road is laid once the cursor is more than 200 ahead of the dog.
    if (cursor.z - dogZ > 200) return;
    if (obstaclesGroup.empty()) return;
    if (ObjCount == 0) {
        cursor.z = dogZ + FirstDistance;
        transform().setPosition(cursor);
    }
    const auto& pick =
        obstaclesGroup[static_cast<std::size_t>(world().random().range(0, static_cast<int>(obstaclesGroup.size())))];
    if (!pick) return;
    eng::Object& group = world().instantiate(*pick, cursor, eng::Quat(1, 0, 0, 0));
    Obstacle = &group;
    if (!EndObject) EndObject = &object();
    const eng::Object* end = group.findChild("End");
    // A group at 60 whose End is at 40, with a gap of 12, puts the cursor at 112. Without an End
    // only the gap counts.
    DistanceBetweenObstacles =
        (end ? end->transform().localPosition.z : 0) + static_cast<float>(world().random().range(10, 15));
    cursor.z = EndObject->transform().position().z + DistanceBetweenObstacles;
    transform().setPosition(cursor);

    AllObjects.emplace_back(&group);
    ++ObjCount;
    // The list drops its front entry even when that group is already gone.
    while (AllObjects.size() > kWindow) {
        eng::ifLive(AllObjects.front(), [](eng::Object& o) { o.world().destroy(o); });
        AllObjects.erase(AllObjects.begin());
    }
}

// Only the cursor moves; groups already placed stay where they are.
void ObstacleGenerator::resetObstacles() {
    eng::Vec3 cursor = transform().position();
    cursor.z = PlayerController::thisPosition.z + SecondStartDistance;
    transform().setPosition(cursor);
}

} // namespace game
