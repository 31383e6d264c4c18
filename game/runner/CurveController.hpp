#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Bends the course slowly left and right and up and down. The two curvature values are read by
// every CurveBend, which moves the visible parts of the course by them (see CurveBend).
class CurveController : public eng::Clonable<CurveController> {
public:
    static eng::Ref<CurveController> Static;
    // The current curvature for the rest of the scene ("_CurvatureX", "_CurvatureY").
    static inline float CurvatureX = 0;
    static inline float CurvatureY = 0;

    float startX = 0, startY = 0;
    float EndX = 2.0f, EndY = 1.0f;
    float SpeedToChange = 0.4f;
    float TimeToChange = 8.0f;
    float CurveX = 0, CurveY = 0;
    float TargetX = 0, TargetY = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void FlipX() { TargetX = -TargetX; }
    void FlipY() { TargetY = -TargetY; }

private:
    void publish();
};

} // namespace game
