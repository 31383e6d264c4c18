// Audio costs: synthesising every clip at start-up, mixing voices on the audio thread, and the
// mixer's per-frame bookkeeping on the main thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "support/TestWorld.hpp"

namespace {

// Every clip synthesised from nothing, as at start-up.
void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : game::SynthBank::kNames)
            benchmark::DoNotOptimize(game::SynthBank::synthesise(name));
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseClip(benchmark::State& state) {
    const auto name = game::SynthBank::kNames[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(name));
    for (auto _ : state) benchmark::DoNotOptimize(game::SynthBank::synthesise(name));
}
BENCHMARK(BM_SynthesiseClip)
    ->DenseRange(0, static_cast<int>(game::SynthBank::kNames.size()) - 1)
    ->Unit(benchmark::kMillisecond);

struct Voices {
    eng::test::TestWorld w;
    eng::AudioMixer& mixer = eng::AudioMixer::of(w.world());
    game::SynthBank bank;

    explicit Voices(int count) {
        for (int i = 0; i < count; ++i) {
            auto& s = w->createObject("voice").addComponent<eng::AudioSource>();
            s.clip = bank.clip(i % 2 ? "water" : "music_house");
            s.loop = true;
            s.pitch = 0.8f + 0.05f * static_cast<float>(i % 9); // resampled, as most voices are
            s.volume = 0.5f;
            s.play();
        }
        w.step();
    }
};

// One device buffer (512 frames, 10.7 ms of sound) with N voices playing.
void BM_MixDeviceBuffer(benchmark::State& state) {
    Voices v(static_cast<int>(state.range(0)));
    auto renderer = v.mixer.renderer();
    std::vector<float> buffer(512 * 2);
    for (auto _ : state) {
        renderer->render(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Seconds of sound mixed per second of CPU: how many times faster than real time.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 512.0 / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The main thread's share of a frame: sending changes and reading the voices back, N sources
// whose volume changes every frame.
void BM_MixerFrameBookkeeping(benchmark::State& state) {
    Voices v(static_cast<int>(state.range(0)));
    v.mixer.renderer()->setPulledByDevice(true); // as on the desktop: no mixing on this thread
    auto sources = v.w->findObjectsOfType<eng::AudioSource>();
    float volume = 0.5f;
    for (auto _ : state) {
        volume = volume > 0.9f ? 0.5f : volume + 0.01f;
        for (auto* s : sources) s->volume = volume;
        v.mixer.endOfFrame(v.w.world());
    }
}
BENCHMARK(BM_MixerFrameBookkeeping)->Arg(8)->Arg(176)->Unit(benchmark::kMicrosecond);

// What a busy moment of play costs the audio thread: the room's music plus five effects at once
// through the game's sound service (its five-source pool full), mixed and limited for one second
// of sound in device-sized buffers. The goal is under 1% of one core: share_of_core < 0.01.
void BM_MixMusicAndFiveEffectsForOneSecond(benchmark::State& state) {
    eng::test::TestWorld w;
    game::buildAudioManager(w.world(), {"music_house", "music_menu"});
    game::SynthBank& bank = game::SynthBank::of(w.world());
    for (const char* name : {"pour", "water", "brush", "cheer", "whoosh"}) {
        const int index = game::AudioManager::PlaySound(bank.clip(name));
        game::AudioManager::GetPLayAudioSource(index)->loop = true; // keep all five sounding
    }
    w.step();
    auto renderer = eng::AudioMixer::of(w.world()).renderer();
    constexpr std::size_t kBuffer = 512;
    std::vector<float> buffer(kBuffer * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < 48000; done += kBuffer) renderer->render(buffer.data(), kBuffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // CPU seconds per second of sound.
    state.counters["share_of_core"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixMusicAndFiveEffectsForOneSecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
