/*
 * Plays the runner's sounds by name through one audio source. useSynthClips fills two parallel
 * lists, names and clips, from a fixed table of voices, and playSoundFromName finds the name, sets
 * the pitch and plays the clip at the same index. Other code goes through runnerSound, which does
 * nothing while no controller is live.
 */
#include "game/runner/RunnerSoundController.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

eng::Ref<RunnerSoundController> RunnerSoundController::Static;

namespace {
// Which synthesised clip stands for each runner sound, and at what pitch.
struct SoundVoice {
    const char* name;
    const char* clip;
    float pitch;
};
// A few clips serve many names by pitch alone: the same bark is played from 0.7 for "yun" up to
// 1.3 for "dog4".
constexpr SoundVoice kVoices[] = {{"Jump", "whoosh", 1.3f}, {"dog1", "bark", 1.0f},          {"dog2", "bark", 1.15f},
                                  {"dog3", "bark", 0.9f},   {"dog4", "bark", 1.3f},          {"dog5", "bark", 0.8f},
                                  {"roll", "whoosh", 0.8f}, {"swipe", "whoosh", 1.6f},       {"PickUp", "cheer", 1.2f},
                                  {"Pot", "click", 0.7f},   {"jumpTrigger", "whoosh", 1.0f}, {"hit", "click", 0.5f},
                                  {"yun", "bark", 0.7f},    {"GameOver", "cheer", 0.75f},    {"Coin", "coin", 1.0f},
                                  {"Click", "click", 1.0f}, {"fenshu", "click", 1.8f},       {"Event", "cheer", 1.0f}};
} // namespace

void RunnerSoundController::onCreate() {
    Static = this;
    source_ = getComponent<eng::AudioSource>();
    // The object needs no audio source of its own beforehand; one is added if it has none.
    if (!source_) source_ = &object().addComponent<eng::AudioSource>();
}

void RunnerSoundController::onDestroy() {
    if (Static == this) Static = nullptr;
}

void RunnerSoundController::useSynthClips() {
    // Both lists are emptied and refilled together, so an index means the same sound in each and a
    // second call does not double the table.
    Clips.clear();
    ClipsName.clear();
    SynthBank& bank = SynthBank::of(world());
    for (const SoundVoice& v : kVoices) {
        ClipsName.emplace_back(v.name);
        Clips.push_back(bank.clip(v.clip));
    }
}

void RunnerSoundController::playSoundFromName(const std::string& clipName) {
    const auto it = std::find(ClipsName.begin(), ClipsName.end(), clipName);
    const auto i = static_cast<std::size_t>(it - ClipsName.begin());
    // Both lists are public and may differ in length, so a name without a clip at its index counts
    // as missing too.
    if (it == ClipsName.end() || i >= Clips.size()) {
        // A name the table lacks is a mistake in the scene; say so once, not every frame.
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clipName) == reportedMissing_.end()) {
            reportedMissing_.push_back(clipName);
            world().log().warning("Runner sound not in the table: " + clipName);
        }
        return;
    }
    // The name is noted before the clip and source are tested, so played() also holds sounds that
    // had nothing to play them.
    played_.push_back(clipName);
    if (played_.size() > 64) played_.erase(played_.begin());
    if (!Clips[i] || !source_) return;
    // A name in ClipsName that kVoices lacks plays at its normal pitch.
    float pitch = 1;
    for (const SoundVoice& v : kVoices)
        if (clipName == v.name) pitch = v.pitch;
    source_->pitch = pitch;
    source_->playOneShot(Clips[i]);
}

void RunnerSoundController::playCoinSound() {
    // The coin sound goes to the AudioManager when there is one and is noted by hand, since
    // playSoundFromName, which notes it otherwise, is skipped.
    if (eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonGetCoin(); }))
        played_.push_back("Coin");
    else
        playSoundFromName("Coin");
}

void runnerSound(const std::string& clipName) {
    eng::ifLive(RunnerSoundController::Static, [&](RunnerSoundController& s) { s.playSoundFromName(clipName); });
}

} // namespace game
