#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
class UiProgressBar;
} // namespace eng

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

    void onCreate() override;
    void onStart() override;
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
    void ShareScreenShot() {}
};

} // namespace game
