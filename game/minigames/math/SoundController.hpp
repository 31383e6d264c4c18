#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class AudioSource;
class UiImage;
class UiLabel;
} // namespace eng

namespace game {

// The math quiz's sounds and its sound switch. The switch sets the global listener volume,
// so switching off here keeps the whole game quiet for the rest of the run.
class SoundController : public eng::Clonable<SoundController> {
public:
    static eng::Ref<SoundController> sound;
    eng::AudioClipPtr wrong, levelUp, bestScore, gameover;
    eng::Ref<eng::UiLabel> soundIcon;
    // The desktop font has no icon glyphs: the picture the player sees follows the icon text.
    eng::Ref<eng::UiImage> soundIconImage;
    std::string soundOffSprite = "speaker_off";

    static constexpr const char* kSoundKey = "sound";
    // The icon font's "speaker off" glyph, U+F026.
    static constexpr const char* kSoundOffIcon = "\xEF\x80\xA6";

    void switchSound();
    void setVolume();
    void playWrong() { PlayOnce(wrong); }
    void playlevelUp() { PlayOnce(levelUp); }
    void playbestScore() { PlayOnce(bestScore); }
    void playGameOver() { PlayOnce(gameover); }

    void onStart() override;
    void onDestroy() override;

private:
    void PlayOnce(const eng::AudioClipPtr& clip);
};

} // namespace game
