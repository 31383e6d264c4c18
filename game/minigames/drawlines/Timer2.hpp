#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace eng {
class UiLabel;
}

namespace game::drawlines {

// Counts the seconds a level has been played: 1 at once, then one more every second.
class Timer2 : public eng::Clonable<Timer2> {
public:
    eng::Ref<eng::UiLabel> uiText; // its own label when not set
    static inline int timeInSeconds = 0;
    bool isRunning = false;

    void Start();
    void Stop();

    void onCreate() override;

private:
    eng::Routine Count();
    eng::RoutineId routine_ = 0;
};

} // namespace game::drawlines
