#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class DirtyReaction;
class PlayerInfo;

// The floor dirt of one dog, on the parent of its dirt spots. Ten seconds after the room opens
// (and after each day change) the spots show unless that dog's floor is already clean today.
// Each spot cleaned gives the current dog Clean points; the last one marks the floor clean and
// pays the care reward, at most once a day for this dirt.
class DirtyManager : public eng::Clonable<DirtyManager> {
public:
    static constexpr float kAppearAfter = 10;
    static constexpr int kPromptClean = 3;

    int Current_Tag = 0; // the dog's roster tag plus one
    std::vector<eng::Ref<DirtyReaction>> _dirtyreaction;
    float dityaddvalue = 5;

    void onCreate() override;

    void ResetData();
    void ChangeDityManager();
    void ChangePlayCleanFloor();

private:
    eng::Routine InitData();
    PlayerInfo* owner() const;

    eng::RoutineId initRoutine_ = 0;
    bool floorPaid_ = false;
};

} // namespace game
