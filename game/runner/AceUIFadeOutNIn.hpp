#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class UiWidget;
}

namespace game {

// A menu screen that comes back softly: every time it is shown after the first, its pictures
// fade in from transparent over TimeToFadeIN seconds (on real time), while its texts are there
// at once. Each widget fades up to the opacity it had when this screen first saw it.
class AceUIFadeOutNIn : public eng::Clonable<AceUIFadeOutNIn> {
public:
    float TimeToFadeIN = 4;

    void onEnable() override;

private:
    struct Seen {
        eng::Ref<eng::UiWidget> widget;
        float alpha = 1;
        bool text = false;
    };
    void noteNewWidgets();

    std::vector<Seen> seen_;
    bool shownBefore_ = false;
};

} // namespace game
