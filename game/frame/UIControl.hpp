#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// The living room's top bar: coins, day, level and the experience bar, kept current by the
// save store, and the buttons that leave the room or end the day.
class UIControl : public eng::Clonable<UIControl> {
public:
    static eng::Ref<UIControl> instance;
    eng::Ref<eng::UiLabel> _coin_label;
    eng::Ref<eng::UiProgressBar> _expreience;
    eng::Ref<eng::UiLabel> _daynum_label;
    eng::Ref<eng::UiLabel> _expreiencenum;
    std::string sceneback = "Scene_Loading";
    std::string scene1 = "LittleGameSelector";
    std::string scene_ar = "Scene_ArgumentedReality";
    // The goods store, until the room's store doorway takes the dog there.
    std::string scene_store = "Scene_Store";

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

    void ChangeCurrentCoin(int num);
    void ChangeCurrentDay(int num);
    void ChangeCurrenLevel(int num);

    void ButtonBack();
    void ButtonNextDay();
    void ButtonCoin();
    void ButtonShop();
    void ButtonLittleGame();
    void OpenArScene();
    void ButtonStore();
    void ShareScreenShot() {}

private:
    void showStored();
    EventLinks links_;
    bool started_ = false;
};

} // namespace game
