#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/house/DecorationPanel.hpp"

namespace eng {
class UiImage;
class UiLabel;
class UiProgressBar;
} // namespace eng

namespace game {

// The kennel decoration panel: seven cells, one per kind, showing one variant page at a time.
// A bought variant can be picked, a locked one shows its price and a buy button. It always
// acts on the open kennel. The cells' buttons are named after their kind ("1" to "7").
class UIReplaceFurintureDogHouse : public eng::Clonable<UIReplaceFurintureDogHouse, DecorationPanel> {
public:
    static eng::Ref<UIReplaceFurintureDogHouse> instance;

    UIReplaceFurintureDogHouse() {
        _Kind_Name = {"goudiban_", "ditan_", "goumen_", "goupen_food", "goupen_water", "gouwo_", "qiangzhi_"};
    }

    void onCreate() override;
    void onDestroy() override;

    void ButtonSelect(eng::Object& obj);
    void ButtonUnLock(eng::Object& obj);
    void ChangeDecorationSprite() override;

    // The kind a cell's button stands for, from its name; 0 (and one warning) when it is no kind.
    int KindOf(const eng::Object& button);

private:
    bool warnedName_ = false;
};

} // namespace game
