#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class Prefs;
}

namespace game {

class PlayerController;
class PlayerInfo;

// Which runner dog runs: the living room's current dog when one of the runner dogs has its name,
// else the one chosen in the roster. Starts the run with it when the menu asks.
class ShowCurrentPlayer : public eng::Clonable<ShowCurrentPlayer> {
public:
    static eng::Ref<ShowCurrentPlayer> main;

    std::vector<eng::Ref<eng::Object>> Players;
    eng::Ref<PlayerController> PC;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    // The profile of the dog that runs.
    PlayerInfo* GetCurrentPlayer() const;
    // Shows only this dog (kept within the roster) and makes it the one that runs.
    void ShowPlayer(int index);
    // The run's start: the camera, the course and the dog get going.
    void StartRun();
    bool started() const { return started_; }

    // The roster index stored under "SelectedPlayer"; out of range reads as the first dog.
    static int StoredSelectedPlayer(eng::Prefs& prefs, int rosterSize);

private:
    bool started_ = false;
};

} // namespace game
