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

// What the kennel and the house decoration panels share: the balance, day and level labels, the
// pages of variants, showing the panel in place of the dog panel and going back to it, and the
// panel's own layer ("Camera"), hidden shortly after start. Each panel draws its cells itself.
class DecorationPanel : public eng::Clonable<DecorationPanel> {
public:
    static constexpr int kPages = 3;

    eng::Ref<eng::Object> _uipanelplayer;
    eng::Ref<eng::Object> _panel;
    eng::Ref<eng::UiLabel> _coin_label;
    eng::Ref<eng::UiProgressBar> _expreience;
    eng::Ref<eng::UiLabel> _daynum_label;
    eng::Ref<eng::UiLabel> _expreiencenum;
    std::vector<std::string> _Kind_Name;
    eng::Ref<eng::UiImage> _kind_sprite;
    std::vector<eng::Ref<eng::UiImage>> _decoration_sprites;
    int current_decoration_tag = 0;
    std::vector<eng::Ref<eng::Object>> _GirdList;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void ShowPanel();
    void ButtonBack();
    void ButtonTop();
    void ButtonDown();
    virtual void ChangeDecorationSprite() {}

    void ChangeCurrentCoin(int coin);
    void ChangeCurrentDay(int day);
    void ChangeCurrenLevel(int level);

private:
    eng::Routine hideCameraSoon();
    EventLinks links_;
};

} // namespace game
