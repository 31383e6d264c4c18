#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace eng {
class UiImage;
class UiLabel;
class UiProgressBar;
} // namespace eng

namespace game {

// The house's floor and wall panel. It pages through the variants like the kennel panel, but
// only shows them: nothing of the house is bought or changed here yet.
class UIReplaceFurnitureHouse : public eng::Clonable<UIReplaceFurnitureHouse> {
public:
    static eng::Ref<UIReplaceFurnitureHouse> instance;
    static constexpr int kPages = 3;

    eng::Ref<eng::Object> _uipanelplayer;
    eng::Ref<eng::Object> _panel;
    eng::Ref<eng::UiLabel> _coin_label;
    eng::Ref<eng::UiProgressBar> _expreience;
    eng::Ref<eng::UiLabel> _daynum_label;
    eng::Ref<eng::UiLabel> _expreiencenum;
    std::vector<std::string> _Kind_Name{"diban_", "qiangzhi_"};
    eng::Ref<eng::UiImage> _kind_sprite;
    std::vector<eng::Ref<eng::UiImage>> _decoration_sprites;
    int current_decoration_tag = 0;
    std::vector<eng::Ref<eng::Object>> _GirdList;

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void ShowPanel();
    void ButtonBack();
    void ButtonTop();
    void ButtonDown();
    void ButtonSelect(eng::Object& obj);
    void ButtonUnLock(eng::Object& obj);
    void ChangeDecorationSprite();

    void ChangeCurrentCoin(int coin);
    void ChangeCurrentDay(int day);
    void ChangeCurrenLevel(int level);

private:
    eng::Routine hideCameraSoon();
    EventLinks links_;
};

} // namespace game
