#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class UiWidget;
}

namespace game::drawlines {

// A full-screen fade to dark that covers the reload between levels.
class BlackArea : public eng::Clonable<BlackArea> {
public:
    eng::Ref<eng::UiWidget> overlay; // the widget that fades in; its own when not set
    float delaySeconds = 0.7f;       // lets the player see the finished board first
    float fadeSeconds = 0.35f;

    void Show();
    bool showing() const { return showing_; }

    void onCreate() override;
    void onUpdate() override;

private:
    bool showing_ = false;
    float waited_ = 0;
};

} // namespace game::drawlines
