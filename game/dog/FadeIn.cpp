/*
 * Covers the screen with a colour or image whose opacity rises and then falls over real time.
 * StartFadeIn sets the times, onLateUpdate turns them into an opacity and onGui draws with it.
 * Instance holds the newest fade, which destroys its predecessor.
 */
#include "game/dog/FadeIn.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Gui.hpp"

namespace game {

eng::Ref<FadeIn> FadeIn::Instance;

void FadeIn::onCreate() {
    if (FadeIn* older = Instance.get(); older && older != this) world().destroy(*older);
    Instance = this;
}

void FadeIn::onDestroy() {
    // A replaced fade may be destroyed after the new one has registered; it must not clear that
    // entry.
    if (Instance == this) Instance = nullptr;
}

void FadeIn::onStart() {
    if (!BackGround.empty()) BaseColor = {1, 1, 1, 1};
    StartFadeIn(Duration);
}

float FadeIn::now() const { return static_cast<float>(world().time().realtime()); }

void FadeIn::StartFadeIn(float duration) {
    // While IsFirst is set the screen starts covered and only fades out; later calls fade to full
    // cover first.
    if (IsFirst) {
        IsFadeIn = false;
        IsFirst = false;
        EndTime = now() + Duration;
    } else {
        IsFadeIn = true;
    }
    StartTime = now();
    Duration = duration;
    Done = false;
    // Works out the opacity at once, so onGui has no old value to draw.
    onLateUpdate();
}

void FadeIn::onLateUpdate() {
    if (Done) {
        opacity_ = 0;
        if (AutoDestroy) world().destroy(object());
        return;
    }
    const float t = now();
    if (IsFadeIn) {
        opacity_ = FadeInTime > 0 ? (t - StartTime) / FadeInTime : 1.0f;
        if (opacity_ >= 1) {
            IsFadeIn = false;
            EndTime = t + Duration;
            opacity_ = 1;
        }
    } else {
        opacity_ = Duration > 0 ? (EndTime - t) / Duration : 0.0f;
        if (opacity_ <= 0) {
            Done = true;
            opacity_ = 0;
        }
    }
    if (opacity_ > 1) opacity_ = 1;
}

void FadeIn::onGui() {
    if (Done || opacity_ <= 0) return;
    const eng::Vec2 size = eng::Gui::screenSize();
    const eng::UiRect all{0, 0, size.x, size.y};
    const eng::Color tint = BaseColor.withAlpha(BaseColor.a * opacity_);
    if (BackGround.empty())
        eng::Gui::rect(all, tint);
    else
        eng::Gui::sprite(all, BackGround, tint);
}

} // namespace game
