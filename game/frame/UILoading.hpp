#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// The main menu ("Scene_Loading"): play opens the living room, in its map overview; the dog
// shop and the settings panel open over the menu.
class UILoading : public eng::Clonable<UILoading> {
public:
    std::string WillLoadSceneName = "Scene_LivingRoom";
    eng::Ref<eng::Object> settingbg;

    void onStart() override;

    void ButtonPLay();
    void ButtonShop();
    void ButtonSetting();

private:
    void FlipSettings();
};

} // namespace game
