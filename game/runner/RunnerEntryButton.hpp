#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiButton;
class World;
} // namespace eng

namespace game {

// The way into the runner from the living room: a "Run" button shown while a dog is selected,
// greyed out while that dog has no energy left. (The dog panel will carry it once it exists.)
class RunnerEntryButton : public eng::Clonable<RunnerEntryButton> {
public:
    eng::Ref<eng::UiButton> button;
    float minimumEnergy = 1;

    void onUpdate() override;
    void Run();

    // Builds the button on its own canvas in the bottom-right corner.
    static RunnerEntryButton& Build(eng::World& world);

private:
    bool available() const;
};

} // namespace game
