#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// The end screen: pays the run's coins once, keeps the best distance, and counts the distance
// and then the coins up before the buttons come.
class GameEnd : public eng::Clonable<GameEnd> {
public:
    float TargetCoisCount = 0, toreachCoins = 0, valueForCoins = 0;
    float TargetDistanceCount = 0, toreachDistance = 0, valueForDistance = 0;
    float TargetBestScoreCount = 0, toreachBestScore = 0, ValueForBestScore = 0;
    eng::Ref<eng::UiLabel> finalScore, bestScore, finalCoins;
    eng::Ref<eng::Object> newBestScore_Image, buttonGroup;
    int currentState = 0;
    float diff = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void RemoveDestroyObjects();
};

} // namespace game
