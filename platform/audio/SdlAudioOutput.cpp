#include "platform/audio/SdlAudioOutput.hpp"

#include <SDL.h>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"

namespace platform {

namespace {

// SDL's audio thread: everything it needs is in the renderer, which never blocks on the game.
void pull(void* user, Uint8* stream, int length) {
    auto* renderer = static_cast<eng::AudioRenderer*>(user);
    renderer->render(reinterpret_cast<float*>(stream),
                     static_cast<std::size_t>(length) / (sizeof(float) * eng::kAudioOutputChannels));
}

} // namespace

SdlAudioOutput::~SdlAudioOutput() { stop(); }

bool SdlAudioOutput::start(eng::AudioMixer& mixer, bool mute, eng::Log& log) {
    stop();
    renderer_ = mixer.renderer();
    if (mute) {
        log.info("Audio: muted; sounds play silently.");
        return true;
    }
    std::string reason;
    if (open(reason)) {
        log.info("Audio: " + driver_ + " device, " + std::to_string(eng::kAudioOutputRate) + " Hz stereo, " +
                 std::to_string(bufferFrames_) + "-frame buffer.");
        return true;
    }
    log.warning("Audio: no sound device could be opened (" + reason + "); continuing without sound.");
    // The dummy driver consumes samples in real time, so the game behaves exactly as with sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = open(reason);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        log.error("Audio: the dummy driver failed too (" + reason + "); sounds play silently.");
        return false;
    }
    return true;
}

bool SdlAudioOutput::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = eng::kAudioOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = eng::kAudioOutputChannels;
    want.samples = static_cast<Uint16>(wantedFrames_);
    want.callback = pull;
    want.userdata = renderer_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        reason = SDL_GetError();
        close();
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "unknown";
    bufferFrames_ = have.samples;
    renderer_->setPulledByDevice(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // returns once the callback has finished for good
        device_ = 0;
        bufferFrames_ = 0;
    }
    if (renderer_) renderer_->setPulledByDevice(false);
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    driver_.clear();
}

void SdlAudioOutput::stop() {
    close();
    renderer_.reset();
}

} // namespace platform
