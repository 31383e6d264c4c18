#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// The bar of the talking room: the coins as they were when the room opened, a camera button
// with its shutter sound, coins for a video, and the way back.
class UISceneTalking : public eng::Clonable<UISceneTalking> {
public:
    static eng::Ref<UISceneTalking> instance;
    static std::string Last_Scene_Name;

    eng::Ref<eng::UiLabel> _current_coin;
    eng::AudioClipPtr _photo_audio;

    void ChangeCurrentCoin(int coin);
    void BackScene();
    void ButtonCamera();
    void ButtonCoin();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

} // namespace game
