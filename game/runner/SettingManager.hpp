#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace eng {
class UiImage;
}

namespace game {

// The runner menu's sound and music switches: each button flips its flag, saves it and shows
// the matching picture.
class SettingManager : public eng::Clonable<SettingManager> {
public:
    eng::Ref<eng::UiImage> SoundBtn, MusicBtn;
    std::string SoundOn = "speaker", SoundOff = "speaker_off", MusicOn = "music", MusicOff = "close";

    void onStart() override;
    void SoundButton();
    void MusicButton();

private:
    void showButtons();
};

} // namespace game
