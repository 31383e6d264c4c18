#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

class HouseAdProvider;

// Draws the house adverts: the full-screen advert with its countdown, skip and close buttons,
// and the banner strips at the top and bottom of the window. Sits on a kept object with a
// canvas above every scene's; builds its widgets when created and mirrors the provider's
// state after every update.
class HouseAdOverlay : public eng::Clonable<HouseAdOverlay> {
public:
    std::weak_ptr<HouseAdProvider> provider;

    // The canvas order that puts the adverts over every screen of the game.
    static constexpr int kSortOrder = 10000;

    void OnSkip();
    void OnClose();

    // What is on screen, for tests and the renderer's checks.
    bool advertShown() const;
    bool skipShown() const;
    bool closeShown() const;
    bool bannerShown(bool top) const;
    eng::Ref<eng::UiButton> skipButton() const { return skip_; }
    eng::Ref<eng::UiButton> closeButton() const { return close_; }

    void onCreate() override;
    void onLateUpdate() override;

private:
    void build();
    static bool shown(const eng::Ref<eng::Object>& object);

    eng::Ref<eng::Object> advert_;
    eng::Ref<eng::UiLabel> title_;
    eng::Ref<eng::UiLabel> tagline_;
    eng::Ref<eng::UiLabel> countdown_;
    eng::Ref<eng::UiButton> skip_;
    eng::Ref<eng::UiButton> close_;
    eng::Ref<eng::Object> bannerTop_;
    eng::Ref<eng::Object> bannerBottom_;
    eng::Ref<eng::UiLabel> bannerTopText_;
    eng::Ref<eng::UiLabel> bannerBottomText_;
};

} // namespace game
