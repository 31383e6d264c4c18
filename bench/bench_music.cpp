// Sound in time for the music games: how long from a key or string press until its note is in
// the device's buffer, and what ten piano voices cost to mix.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRenderer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/content/SynthInstruments.hpp"
#include "game/minigames/piano/PianoTouchScript.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "support/TestWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A press as the game makes it: the key's voice starts and the frame's end sends it to the mixer;
// then the time until the device's callback has mixed it. Runs against SDL's "dummy" driver,
// whose callback thread pulls buffers of the desktop size (256 frames) in real time, as a sound card does.
void BM_PressToSoundOnDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::test::TestWorld w;
    eng::AudioMixer& mixer = eng::AudioMixer::of(w.world());
    platform::SdlAudioOutput output;
    if (!output.start(mixer, false, w->log())) {
        state.SkipWithError("no audio device");
        return;
    }
    auto& key = w->createObject("Key").addComponent<eng::AudioSource>();
    key.clip = game::SynthInstruments::piano();
    double worst = 0;
    for (auto _ : state) {
        key.stop();
        mixer.endOfFrame(w.world());
        // Presses land at any point of the device's cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 997 * (state.iterations() % 11)));
        const auto pressed = Clock::now();
        key.play();
        mixer.endOfFrame(w.world());
        while (key.time() <= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            mixer.endOfFrame(w.world());
        }
        const double wait = std::chrono::duration<double>(Clock::now() - pressed).count();
        worst = std::max(worst, wait);
        state.SetIterationTime(wait);
    }
    constexpr double kBufferSeconds = 256.0 / 48000.0;
    state.counters["worst_wait_ms"] = worst * 1000;
    // What is heard lags the mix by the buffer the note was mixed into.
    state.counters["worst_heard_ms"] = (worst + kBufferSeconds) * 1000;
    output.stop();
}
BENCHMARK(BM_PressToSoundOnDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The mixer alone: a press sent at the end of a frame is in the very next buffer, from its first
// sample (no block of lag inside the mixer).
void BM_PressToSoundMixerPath(benchmark::State& state) {
    eng::test::TestWorld w;
    eng::AudioMixer& mixer = eng::AudioMixer::of(w.world());
    auto renderer = mixer.renderer();
    renderer->setPulledByDevice(true);
    auto& key = w->createObject("Key").addComponent<eng::AudioSource>();
    key.clip = game::SynthInstruments::piano();
    std::vector<float> buffer(512 * 2);
    std::size_t firstSound = 0;
    for (auto _ : state) {
        key.stop();
        mixer.endOfFrame(w.world());
        renderer->render(buffer.data(), 512);
        key.play();
        mixer.endOfFrame(w.world());
        renderer->render(buffer.data(), 512);
        std::size_t i = 0;
        while (i < 512 && buffer[2 * i] == 0 && buffer[2 * i + 1] == 0) ++i;
        firstSound = std::max(firstSound, i);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["first_sample_late_frames"] = static_cast<double>(firstSound);
}
BENCHMARK(BM_PressToSoundMixerPath)->Unit(benchmark::kMicrosecond);

// Ten fingers on ten piano keys, each key a resampled voice: the mixing cost of one device buffer
// as a share of the buffer's own duration (1.0 would use a whole core).
void BM_PianoTenVoices(benchmark::State& state) {
    eng::test::TestWorld w;
    eng::AudioMixer& mixer = eng::AudioMixer::of(w.world());
    auto renderer = mixer.renderer();
    renderer->setPulledByDevice(true);
    const auto piano = game::SynthInstruments::piano();
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto& s = w->createObject("Key").addComponent<eng::AudioSource>();
        s.clip = piano;
        s.loop = true; // the same work as a ringing note, for as long as the benchmark runs
        s.volume = 0.4f;
        s.pitch = game::PianoTouchScript::PlaybackRate(20 + 3 * i, -22, 0);
        s.play();
    }
    mixer.endOfFrame(w.world());
    std::vector<float> buffer(512 * 2);
    for (auto _ : state) {
        renderer->render(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (mixer.playingVoiceCount() != static_cast<std::size_t>(voices)) state.SkipWithError("voices stopped");
    state.counters["share_of_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * 512.0 / 48000.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PianoTenVoices)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
