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

// The house's floor and wall panel. It pages through the variants like the kennel panel, but
// only shows them: nothing of the house is bought or changed here yet.
class UIReplaceFurnitureHouse : public eng::Clonable<UIReplaceFurnitureHouse, DecorationPanel> {
public:
    static eng::Ref<UIReplaceFurnitureHouse> instance;

    UIReplaceFurnitureHouse() { _Kind_Name = {"diban_", "qiangzhi_"}; }

    void onCreate() override;
    void onDestroy() override;

    void ButtonSelect(eng::Object& obj);
    void ButtonUnLock(eng::Object& obj);
    void ChangeDecorationSprite() override;
};

} // namespace game
