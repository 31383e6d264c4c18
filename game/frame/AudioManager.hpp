#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

namespace game {

// The one sound service: five effect sources shared by the whole scene, a music source that
// walks through the scene's tracks, and the music and effects volumes that follow the player's
// sound and music switches. Everything other code calls is static and goes through the live
// manager; a scene without one gets a silent one on demand (Init).
class AudioManager : public eng::Clonable<AudioManager> {
public:
    static constexpr int kPoolSize = 5;

    std::vector<eng::Ref<eng::AudioSource>> audioSourceList;
    // Not saved: derived from the switches by each manager as it starts.
    static float musicVolume;
    static float sfxVolume;
    std::vector<eng::AudioClipPtr> musicList;
    bool playMusic = true;
    bool shuffle = false;
    int currentTrackID = 0;
    eng::Ref<eng::AudioSource> musicSource;
    static eng::Ref<AudioManager> instance;
    eng::Ref<eng::Object> thisObj; // its transform parents the pool's sources
    eng::AudioClipPtr buttonClick;
    eng::AudioClipPtr getCoin;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    static void Init();
    static void PlayButtonClick();
    static void PlayButtonGetCoin();
    static int PlaySound(const eng::AudioClipPtr& clip);
    int _PlaySound(const eng::AudioClipPtr& clip);
    static bool GetAudioIsPlay(const eng::AudioClipPtr& clip);
    bool _GetAudioIsPlay(const eng::AudioClipPtr& clip) const;
    static eng::AudioSource* GetPLayAudioSource(int ID);
    eng::AudioSource* GetAudioSource(int ID) const;
    static void SetSFXVolume(float val);
    static void SetMusicVolume(float val);
    static float GetMusicVolume() { return musicVolume; }
    static float GetSFXVolume() { return sfxVolume; }
    static void PauseMusic();
    static void ResumeMusic();

private:
    static AudioManager* live();
    // The track after the one playing: list order or shuffled.
    const eng::AudioClipPtr& NextTrack();
    int FreeSourceIndex() const;
};

} // namespace game
