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

// The kennel decoration panel: seven cells, one per kind, showing one variant page at a time.
// A bought variant can be picked, a locked one shows its price and a buy button. It always
// acts on the open kennel. The cells' buttons are named after their kind ("1" to "7").
class UIReplaceFurintureDogHouse : public eng::Clonable<UIReplaceFurintureDogHouse> {
public:
    static eng::Ref<UIReplaceFurintureDogHouse> instance;
    static constexpr int kPages = 3;

    eng::Ref<eng::Object> _uipanelplayer;
    eng::Ref<eng::Object> _panel;
    eng::Ref<eng::UiLabel> _coin_label;
    eng::Ref<eng::UiProgressBar> _expreience;
    eng::Ref<eng::UiLabel> _daynum_label;
    eng::Ref<eng::UiLabel> _expreiencenum;
    std::vector<std::string> _Kind_Name{"goudiban_",    "ditan_", "goumen_",  "goupen_food",
                                        "goupen_water", "gouwo_", "qiangzhi_"};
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

    // The kind a cell's button stands for, from its name; 0 (and one warning) when it is no kind.
    int KindOf(const eng::Object& button);

private:
    eng::Routine hideCameraSoon();
    EventLinks links_;
    bool warnedName_ = false;
};

} // namespace game
