#include "game/scenes/SceneAudio.hpp"

#include "engine/core/World.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

AudioManager& buildAudioManager(eng::World& world, std::initializer_list<std::string_view> tracks) {
    SynthBank& bank = SynthBank::of(world);
    // Built inactive so the fields are in place before the manager's creation reads them.
    eng::Object& o = world.createObject("AudioManager");
    o.setActive(false);
    auto& audio = o.addComponent<AudioManager>();
    audio.buttonClick = bank.clip("click");
    audio.getCoin = bank.clip("coin");
    for (std::string_view track : tracks)
        if (eng::AudioClipPtr clip = bank.clip(track)) audio.musicList.push_back(std::move(clip));
    o.setActive(true);
    return audio;
}

} // namespace game
