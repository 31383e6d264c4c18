#pragma once
#include <functional>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class SongData;

// Plays a song's backing track and keeps the song clock the notes are placed by. The clock runs
// on frame time, so notes move smoothly; near the end it is pulled back to the track's own
// position if the two have drifted apart.
class SongPlayer : public eng::Clonable<SongPlayer> {
public:
    static constexpr float kResyncWindow = 3.0f; // seconds before the end
    static constexpr float kResyncTolerance = 0.1f;

    const SongData* Song = nullptr;
    float SmoothAudioTime = 0; // seconds; negative during the lead-in
    bool AudioStopEventFired = false;
    bool WasPlaying = false;
    bool IsSongPlaying = false;
    eng::Ref<eng::AudioSource> audio;
    std::function<void()> onSongFinished; // GuitarGameplay::OnSongFinished

    void SetSong(const SongData& song);
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return IsSongPlaying; }
    // The beat the song is at; the song editor reads the track's own time instead.
    float GetCurrentBeat(bool songDataEditor = false);

    // One frame of the clock against the track's position and length (seconds); returns true on
    // the frame the song ends. onUpdate feeds it the audio source; tests feed it directly.
    bool AdvanceClock(float dt, float audioTime, float clipLength, bool audioPlaying);

    int orderKey() const override { return -5; } // the clock moves before the notes are placed
    void onUpdate() override;

private:
    float startDelay_ = -1; // seconds until the track starts, while waiting through the lead-in
};

} // namespace game
