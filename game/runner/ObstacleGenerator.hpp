#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// Places obstacle groups one after another ahead of the dog. Its own position is the cursor
// where the next group goes; at most 20 groups are alive, the oldest removed first.
class ObstacleGenerator : public eng::Clonable<ObstacleGenerator> {
public:
    static eng::Ref<ObstacleGenerator> Static;
    static constexpr std::size_t kWindow = 20;

    std::vector<eng::Ref<eng::Object>> obstaclesGroup;
    int index = 0;
    int ObjCount = 0;
    eng::Ref<eng::Object> Obstacle;
    float DistanceBetweenObstacles = 0;
    float FirstDistance = 60;
    float SecondStartDistance = 40;
    std::string floderName = "EndTest";
    std::vector<eng::Ref<eng::Object>> AllObjects;
    eng::Ref<eng::Object> EndObject;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void CreateNewObstacle();
    void resetObstacles();
};

} // namespace game
