#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
}

namespace game {

class GameController;

// The first two runs teach the swipes: left, right, then up; the run proper starts after them.
class Tutorials : public eng::Clonable<Tutorials> {
public:
    eng::Ref<eng::UiLabel> swipeInfo;
    eng::Ref<eng::Object> tutorialParent, hud, swipeUp_Obj, swipeDown_Obj, swiperight_Obj, swipeLeft_Obj;
    bool swipeRight = false, swipeLeft = false, swipeUp = false, swipeDown = false, showTuto = false;
    eng::Ref<GameController> GCScript;

    void onEnable() override;
    void onUpdate() override;

private:
    void StartRun();
    void showHint(const eng::Ref<eng::Object>& hint);
};

} // namespace game
