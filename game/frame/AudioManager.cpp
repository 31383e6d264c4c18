/*
 * Plays effects through a pool of sources and music through a separate one. Static calls reach the
 * sources through the live manager; the play calls create a manager first when there is none,
 * while the volume and query calls do not. onCreate builds the sources and then applies the saved
 * switches, and onUpdate keeps the music supplied with tracks.
 */
#include "game/frame/AudioManager.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

eng::Ref<AudioManager> AudioManager::instance;
float AudioManager::musicVolume = 0.75f;
float AudioManager::sfxVolume = 0.75f;

namespace {
constexpr float kOn = 1;
constexpr float kOff = 0;
} // namespace

AudioManager* AudioManager::live() { return instance.get(); }

void AudioManager::onCreate() {
    if (AudioManager* other = live(); other && other != this) {
        world().destroy(object()); // one manager per scene: a second copy leaves
        return;
    }
    // Set before the volume calls at the end, which find the sources through this reference.
    instance = this;
    thisObj = &object();

    if (playMusic && !musicList.empty()) {
        auto& music = object().addComponent<eng::AudioSource>();
        music.loop = false; // the next track follows on its own, see onUpdate
        music.volume = musicVolume;
        music.ignoreListenerVolume = true;
        if (shuffle) currentTrackID = world().random().range(0, static_cast<int>(musicList.size()));
        // Brings an index outside the list back to the first track before it is used below.
        if (currentTrackID < 0 || currentTrackID >= static_cast<int>(musicList.size())) currentTrackID = 0;
        music.clip = musicList[static_cast<std::size_t>(currentTrackID)];
        music.play();
        musicSource = &music;
    }

    audioSourceList.clear();
    for (int i = 1; i <= kPoolSize; ++i) {
        eng::Object& child = world().createObject("AudioSource" + std::to_string(i), &object());
        child.transform().localPosition = {0, 0, 0};
        auto& source = child.addComponent<eng::AudioSource>();
        source.loop = false;
        source.volume = sfxVolume;
        audioSourceList.emplace_back(&source);
    }

    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // A missing save manager counts as both switches on. These calls come last because the setters
    // change only sources that already exist.
    SetMusicVolume(!save || save->GetIsMusic() ? kOn : kOff);
    SetSFXVolume(!save || save->GetIsSound() ? kOn : kOff);
}

void AudioManager::onDestroy() {
    // A second copy that leaves must not clear the reference to the manager that stays.
    if (instance.get() == this) instance = nullptr;
}

// In list order currentTrackID names the track to hand out, then steps on and wraps: with three
// tracks, index 2 is returned and 0 is kept. Shuffle leaves the index alone and may repeat a
// track. The list must not be empty, or the remainder would divide by zero; onUpdate checks that
// first.
const eng::AudioClipPtr& AudioManager::NextTrack() {
    const int count = static_cast<int>(musicList.size());
    if (shuffle) return musicList[static_cast<std::size_t>(world().random().range(0, count))];
    if (currentTrackID < 0 || currentTrackID >= count) currentTrackID = 0;
    const eng::AudioClipPtr& track = musicList[static_cast<std::size_t>(currentTrackID)];
    currentTrackID = (currentTrackID + 1) % count;
    return track;
}

// A track that ends is followed by the next. The next one is chosen while the current one still
// plays and queued on the source, so it starts on the sample after the last one: no gap. Only
// when the source has stopped anyway (it was cut) does the next track start from here.
void AudioManager::onUpdate() {
    eng::AudioSource* music = musicSource.get();
    // There is no music source when playMusic was off or the list was empty at creation.
    if (!music || musicList.empty()) return;
    if (!music->isPlaying()) {
        music->clip = NextTrack();
        music->play();
    } else if (!music->hasQueued()) {
        music->playNext(NextTrack());
    }
}

// Does nothing if a manager is live or no world exists, so callers look up the manager again
// afterwards. One created here has no clips or tracks of its own, but can still play a clip passed
// to PlaySound.
void AudioManager::Init() {
    if (live()) return;
    eng::World* world = eng::World::currentOrNull();
    if (!world) return;
    world->createObject("AudioManager").addComponent<AudioManager>();
}

void AudioManager::PlayButtonClick() {
    Init();
    if (AudioManager* m = live()) m->_PlaySound(m->buttonClick);
}

void AudioManager::PlayButtonGetCoin() {
    Init();
    if (AudioManager* m = live()) m->_PlaySound(m->getCoin);
}

// Returns the pool slot for use with GetPLayAudioSource. A result of 0 may mean the first slot or
// no manager, so it does not prove that a sound started.
int AudioManager::PlaySound(const eng::AudioClipPtr& clip) {
    Init();
    AudioManager* m = live();
    return m ? m->_PlaySound(clip) : 0;
}

int AudioManager::FreeSourceIndex() const {
    // Takes the first idle slot. With all five playing the answer is 0, whichever sound began
    // first.
    for (std::size_t i = 0; i < audioSourceList.size(); ++i) {
        const eng::AudioSource* source = audioSourceList[i].get();
        if (source && !source->isPlaying()) return static_cast<int>(i);
    }
    return 0; // all busy: the oldest slot's sound is cut
}

int AudioManager::_PlaySound(const eng::AudioClipPtr& clip) {
    const int index = FreeSourceIndex();
    // A null clip returns before the source is touched, so it cuts no sound.
    if (!clip) return index;
    eng::ifLive(audioSourceList.empty() ? eng::Ref<eng::AudioSource>{}
                                        : audioSourceList[static_cast<std::size_t>(index)],
                [&](eng::AudioSource& source) {
                    source.clip = clip;
                    source.play();
                });
    return index;
}

bool AudioManager::GetAudioIsPlay(const eng::AudioClipPtr& clip) {
    const AudioManager* m = live();
    return m && m->_GetAudioIsPlay(clip);
}

bool AudioManager::_GetAudioIsPlay(const eng::AudioClipPtr& clip) const {
    // Searches the effect pool only; a clip playing as music is not found here.
    for (const auto& ref : audioSourceList)
        if (const eng::AudioSource* source = ref.get(); source && source->clip == clip && source->isPlaying())
            return true;
    return false;
}

eng::AudioSource* AudioManager::GetPLayAudioSource(int ID) {
    const AudioManager* m = live();
    return m ? m->GetAudioSource(ID) : nullptr;
}

eng::AudioSource* AudioManager::GetAudioSource(int ID) const {
    // Also covers an empty pool, where even slot 0 is out of range.
    if (ID < 0 || ID >= static_cast<int>(audioSourceList.size())) return nullptr;
    return audioSourceList[static_cast<std::size_t>(ID)].get();
}

void AudioManager::SetSFXVolume(float val) {
    // Kept even without a manager, but the next one to start replaces it from the saved switch.
    sfxVolume = val;
    if (const AudioManager* m = live())
        for (const auto& ref : m->audioSourceList) eng::ifLive(ref, [val](eng::AudioSource& s) { s.volume = val; });
}

void AudioManager::SetMusicVolume(float val) {
    musicVolume = val;
    if (const AudioManager* m = live()) eng::ifLive(m->musicSource, [val](eng::AudioSource& s) { s.volume = val; });
}

void AudioManager::PauseMusic() {
    // Mutes the source without stopping it, so tracks keep advancing in silence. musicVolume stays
    // as it was, which gives ResumeMusic the level to restore.
    if (const AudioManager* m = live()) eng::ifLive(m->musicSource, [](eng::AudioSource& s) { s.volume = 0; });
}

void AudioManager::ResumeMusic() {
    if (const AudioManager* m = live())
        eng::ifLive(m->musicSource, [](eng::AudioSource& s) { s.volume = musicVolume; });
}

} // namespace game
