#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// The full-screen fade: it covers the screen over FadeInTime seconds, then clears it over
// Duration seconds. The very first fade of a scene only clears it, from fully covered. Only one
// overlay is in use at a time; a newer one removes the older.
class FadeIn : public eng::Clonable<FadeIn> {
public:
    // An atlas sprite stretched over the screen; empty for a plain sheet of BaseColor.
    std::string BackGround;
    bool AutoDestroy = false;
    eng::Color BaseColor{1, 1, 1, 1};
    bool IsFadeIn = false;
    float FadeInTime = 0.6f;
    bool IsFirst = true;
    static eng::Ref<FadeIn> Instance;
    float Duration = 1.0f;
    bool Done = true;
    float EndTime = 0;
    float StartTime = 0;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    // The fade moves on every frame, drawn or not, so a run with nothing on screen still ends
    // its fades and lets the next mode change through.
    void onLateUpdate() override;
    void onGui() override;

    void StartFadeIn(float duration);
    // How much the overlay covers the screen now, 0 to 1.
    float Opacity() const { return opacity_; }

private:
    float now() const;
    float opacity_ = 0;
};

} // namespace game
