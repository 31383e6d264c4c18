#pragma once
#include <algorithm>
#include <cstdint>

namespace eng {

// The engine clock. The World advances it once per frame (frame step 3).
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    float delta() const { return delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float fixedDelta() const { return kFixedDelta; }
    // Inside onFixedUpdate, delta() reads the fixed step as well.
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    double sinceSceneLoad() const { return time_ - sceneLoadTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
    std::uint64_t frameCount() const { return frameCount_; }

    // Engine side.
    void advance(float realDelta) {
        realDelta = std::max(0.0f, realDelta);
        unscaledDelta_ = realDelta;
        delta_ = std::min(realDelta, kMaxDelta) * timeScale_;
        time_ += delta_;
        realtime_ += realDelta;
        ++frameCount_;
    }
    void markSceneLoad() { sceneLoadTime_ = time_; }
    void setDeltaForFixedStep(bool inFixed) {
        if (inFixed) {
            savedDelta_ = delta_;
            delta_ = kFixedDelta;
        } else {
            delta_ = savedDelta_;
        }
    }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float savedDelta_ = 0;
    double time_ = 0;
    double realtime_ = 0;
    double sceneLoadTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
};

} // namespace eng
