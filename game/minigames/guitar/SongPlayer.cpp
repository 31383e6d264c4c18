/*
 * Runs a song through its lead-in, its track and its end. SetSong puts the clock below zero by the
 * start offset, Play begins the wait or the track, and onUpdate moves the clock each frame until
 * AdvanceClock reports the end. Call SetSong before Play, which does nothing without a song.
 */
#include "game/minigames/guitar/SongPlayer.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "game/minigames/guitar/MyMath.hpp"
#include "game/minigames/guitar/SongData.hpp"

namespace game {

void SongPlayer::SetSong(const SongData& song) {
    Song = &song;
    eng::ifLive(audio, [&](eng::AudioSource& a) {
        a.stop();
        a.clip = song.BackgroundTrack;
        a.pitch = 1;
        a.setTime(0);
    });
    // An offset of 4 beats at 120 BPM starts the clock at -2 seconds.
    SmoothAudioTime = -MyMath::BeatsToSeconds(song.AudioStartBeatOffset, song.BeatsPerMinute);
    WasPlaying = false;
    AudioStopEventFired = false;
    IsSongPlaying = false;
    startDelay_ = -1;
}

void SongPlayer::Play() {
    if (!Song) return;
    IsSongPlaying = true;
    eng::AudioSource* a = audio.get();
    if (SmoothAudioTime < 0) {
        // Taken from the clock, so a pause halfway through the lead-in resumes with just the time
        // that was left.
        startDelay_ = -SmoothAudioTime;
        return;
    }
    if (!a) return;
    if (a->time() > 0)
        a->unPause();
    else
        a->play();
    SmoothAudioTime = a->time();
}

void SongPlayer::Pause() {
    IsSongPlaying = false;
    eng::ifLive(audio, [](eng::AudioSource& a) { a.pause(); });
}

void SongPlayer::Stop() {
    IsSongPlaying = false;
    WasPlaying = false;
    startDelay_ = -1;
    eng::ifLive(audio, [](eng::AudioSource& a) { a.stop(); });
}

float SongPlayer::GetCurrentBeat(bool songDataEditor) {
    if (!Song) return 0;
    if (songDataEditor)
        if (eng::AudioSource* a = audio.get()) SmoothAudioTime = a->time();
    // At 120 BPM with an offset of 4, a clock at 3 seconds gives 6 - 4 = beat 2.
    return MyMath::SecondsToBeats(SmoothAudioTime, Song->BeatsPerMinute) - Song->AudioStartBeatOffset;
}

bool SongPlayer::AdvanceClock(float dt, float audioTime, float clipLength, bool audioPlaying) {
    if (!IsSongPlaying) return false;
    // Remembers that the track really moved; otherwise its position of 0 before the first sound
    // would count as the end.
    if (audioPlaying && audioTime > 0) WasPlaying = true;
    SmoothAudioTime += dt;
    // The end: the track reached its length, or it had played and is back at the start. Tested
    // every frame, before the resync, so a finished track never pulls the clock back to 0.
    const bool ended = (clipLength > 0 && audioTime >= clipLength) || (WasPlaying && audioTime == 0 && !audioPlaying);
    // A clock ahead of the track is held at the track's length, which keeps toEnd from going
    // negative, so the resync below can still pull it back.
    if (SmoothAudioTime >= clipLength || ended) SmoothAudioTime = std::min(SmoothAudioTime, clipLength);
    if (ended) {
        SmoothAudioTime = clipLength;
        IsSongPlaying = false;
        AudioStopEventFired = true;
        return true;
    }
    // With a 60 second track, a clock at 58 and a track at 57.8, 2 seconds remain and the drift is
    // 0.2, so the clock goes to 57.8.
    const float toEnd = clipLength - SmoothAudioTime;
    if (toEnd >= 0 && toEnd <= kResyncWindow && std::fabs(SmoothAudioTime - audioTime) > kResyncTolerance)
        SmoothAudioTime = audioTime;
    return false;
}

void SongPlayer::onUpdate() {
    if (!IsSongPlaying) return;
    eng::AudioSource* a = audio.get();
    const float dt = world().time().delta();
    if (startDelay_ >= 0) {
        // The lead-in: the clock counts up from below zero; the track starts when it reaches 0.
        startDelay_ -= dt;
        SmoothAudioTime += dt;
        if (startDelay_ > 0) return;
        startDelay_ = -1;
        if (a) a->play();
        // Drops the last frame's overshoot so that clock and track both begin at 0.
        SmoothAudioTime = 0;
        return;
    }
    if (!a) return;
    const float length = a->clip ? static_cast<float>(a->clip->length()) : 0.0f;
    // AdvanceClock clears IsSongPlaying before it returns true, so the callback runs once per
    // ending.
    if (AdvanceClock(dt, a->time(), length, a->isPlaying()) && onSongFinished) onSongFinished();
}

} // namespace game
