#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

namespace game {

// The runner's sound table: clips by name, played through one source, and the jetpack's loop.
class RunnerSoundController : public eng::Clonable<RunnerSoundController> {
public:
    static eng::Ref<RunnerSoundController> Static;

    std::vector<eng::AudioClipPtr> Clips;
    std::vector<std::string> ClipsName; // parallel to Clips
    eng::Ref<eng::AudioSource> jetPackSound;

    void onCreate() override;
    void onDestroy() override;

    void playSoundFromName(const std::string& clipName);
    void playCoinSound();

    // The names played so far, newest last (tests and the debug overlay read it).
    const std::vector<std::string>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

    // Fills the table from the game's synthesised clips.
    void useSynthClips();

private:
    eng::Ref<eng::AudioSource> source_;
    std::vector<std::string> played_;
    std::vector<std::string> reportedMissing_;
};

// Plays through the live table when there is one.
void runnerSound(const std::string& clipName);

} // namespace game
