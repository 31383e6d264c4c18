#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/services/AdSdkVideoListener.hpp"

namespace game {

// The mini-game hub: launches a game by its button's index and leads back to the living room,
// through an advert when one is ready.
class LittleGameController : public eng::Clonable<LittleGameController>, public eng::AdSdkVideoListener {
public:
    static constexpr int kDrawLinesIndex = 3;

    std::vector<std::string> SceneNames; // the scene of each hub index
    int CurrentGameIndex = 0;
    std::string living_scene = "Scene_LivingRoom";
    bool videoAdShowing = false;

    void StartLittleGame(int gameIndex);
    void BackToMainGame();
    // Whether this build has the game of an index (hub buttons without one are hidden).
    bool HasGame(int gameIndex) const;

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void ExitLittleGame();
    void load(const std::string& scene);

    eng::Event<>::Token closedToken_ = 0;
};

} // namespace game
