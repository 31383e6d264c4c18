#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

// Keeps the bottom banner up while its screen is open, and hides it when the screen goes.
class UIPanelTopAds : public eng::Clonable<UIPanelTopAds> {
public:
    static eng::Ref<UIPanelTopAds> instance;
    bool is_hide = false;

    void ShowBanner();
    void HideBanner();
    void ShowInitInterstital();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

} // namespace game
