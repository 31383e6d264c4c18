#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace game::drawlines {

class GameManager;

// The draw-lines scene's way between levels and back to the hub: the back key, the exit
// confirmation, the result panel's buttons and the one payout of the run's coins.
class UIEvents : public eng::Clonable<UIEvents> {
public:
    static inline eng::Ref<UIEvents> instance;
    static constexpr const char* kHubScene = "LittleGameSelector";
    static constexpr const char* kGameScene = "GameDrawLine";

    eng::Ref<eng::Object> _obj_result; // the result (game-over) panel
    eng::Ref<eng::Object> _obj_isexit; // the exit confirmation
    eng::Ref<GameManager> _manager;

    void LoadNextScene();
    void LoadGameScene();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void BackTOSelectGameScene();
    void ExitLittleGame();
    void LoadSceneAsync(const std::string& sceneName);

    // Pays the run's coins, once: the counter is zeroed as it is paid.
    void PayRunCoins();
    bool leaving() const { return leaving_; }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    eng::Routine WaitForLoad(std::shared_ptr<eng::AsyncOperation> op);
    bool leaving_ = false; // set on the first way out; later presses do nothing
};

} // namespace game::drawlines
