#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The device's back button (Escape) for a scene with panels: it closes the topmost open thing
// first (an advert is closed or skipped through its own buttons, so its result still arrives;
// a guide card, the alarm card, the info card, the coins, settings and dog shop panels), and
// only with none open does it act as the scene's back: in the living room one mode back first,
// then the scene's plain back button, which it stands in for and switches off.
class UIBackKey : public eng::Clonable<UIBackKey> {
public:
    // One press: what it did, for the log and tests.
    enum class Action { None, Advert, Guide, Alarm, Info, Panel, Mode, Scene };
    Action Back();

    void onStart() override;
    void onUpdate() override;

private:
    bool closePanels();
    bool modeBack();
    // A press still held from the scene before is not a press in this one.
    bool heldFromBefore_ = false;
};

} // namespace game
