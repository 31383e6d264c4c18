// Sound in time for the music games: how long from a finger on a piano key until its note is
// heard, and what ten piano voices cost to mix.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRenderer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Backend.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "game/content/SynthInstruments.hpp"
#include "game/minigames/piano/PianoTouchScript.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "support/TestWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The desktop's side of a frame, as far as sound is concerned: finger events wait in a queue
// (the window system's) until the frame's input step takes them, and drawing takes as long as a
// software rasteriser needs for the piano screen.
class FingerBackend final : public eng::Backend {
public:
    explicit FingerBackend(double drawMs) : drawMs_(drawMs) {}

    // The finger thread: a press lands in the queue at this moment.
    void press(eng::Vec2 at, bool down) {
        std::lock_guard lock(mutex_);
        queue_.push_back({at, down});
    }
    void pollInput(eng::Input& input) override {
        std::lock_guard lock(mutex_);
        for (const Event& e : queue_)
            if (e.down)
                input.fingerDown(0, e.at);
            else
                input.fingerUp(0, e.at);
        queue_.clear();
    }
    void render(eng::World&) override {
        const auto end = Clock::now() + std::chrono::duration<double, std::milli>(drawMs_);
        while (Clock::now() < end) {}
    }
    eng::Vec2 screenSize() const override { return {1280, 720}; }

private:
    struct Event {
        eng::Vec2 at;
        bool down;
    };
    double drawMs_;
    std::mutex mutex_;
    std::deque<Event> queue_;
};

// From the finger to the ear, on the whole desktop path: a finger thread presses a piano key at
// random moments; the game runs 60 frames a second (input, the piano's update, a software draw,
// the frame's end, then sleeping out the frame); SDL's "dummy" driver pulls the mixer in real
// time as a sound card does. A watcher thread reads what the device was handed (the mixer's tap)
// and notes when each note first sounds; it is heard one device buffer after that. A pull that
// comes more than a buffer late would be a gap on a real device, and is counted.
// Argument: the device buffer in frames.
void BM_FingerToSoundOnDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    constexpr double kDrawMs = 9.0; // the piano screen on llvmpipe, 1280x720 (docs/benchmarks.md)
    constexpr int kPresses = 150;
    // A cut voice fades out in a few milliseconds: "silent" is below -60 dB.
    constexpr float kAudible = 1e-3f;
    const int bufferFrames = static_cast<int>(state.range(0));
    FingerBackend backend(kDrawMs);
    eng::World world(eng::WorldConfig{
        7, [](eng::Log& log) -> std::unique_ptr<eng::Prefs> { return eng::SqlitePrefs::open(":memory:", log); },
        &backend});
    world.log().setMinimumEcho(eng::LogLevel::Error);
    game::registerGameScenes(world);
    world.loadScene("GamePiano");
    world.runFrame(1.0f / 60);
    world.runFrame(1.0f / 60);
    auto* piano = world.findObjectOfType<game::PianoTouchScript>();
    eng::AudioMixer& mixer = eng::AudioMixer::of(world);
    auto tap = std::make_shared<eng::AudioTap>(48000);
    mixer.setTap(tap);
    platform::SdlAudioOutput output(bufferFrames);
    if (!piano || !output.start(mixer, false, world.log())) {
        state.SkipWithError("no piano or no audio device");
        return;
    }
    const double bufferMs = 1000.0 * output.bufferFrames() / eng::kAudioOutputRate;
    // A white key in the middle of the screen.
    int key = 0;
    while (key < game::PianoTouchScript::kWhiteKeys - 1 &&
           piano->geometry.playRects[static_cast<std::size_t>(key)].x < 500)
        ++key;
    const eng::UiRect r = piano->geometry.playRects[static_cast<std::size_t>(key)];
    const eng::Vec2 onKey{r.x + r.w / 2, 720 - (r.y + r.h / 2)};

    std::atomic<bool> running{true}, fingerDone{false};
    std::atomic<std::int64_t> pressedAt{0}; // steady-clock ticks of the press being timed, 0: none
    std::vector<double> heardMs;            // the watcher's until it is joined
    int latePulls = 0;
    // The watcher: first sound after a press, and how regularly the device pulls.
    std::thread watcher([&] {
        std::vector<float> samples;
        std::uint64_t lastFrames = 0;
        Clock::time_point lastPull = Clock::now();
        while (running.load()) {
            const std::uint64_t frames = mixer.renderer()->framesProduced();
            const auto now = Clock::now();
            if (frames != lastFrames) {
                if (lastFrames != 0 && msBetween(lastPull, now) > 2 * bufferMs) ++latePulls;
                lastFrames = frames;
                lastPull = now;
            }
            samples.clear();
            tap->drain(samples);
            const std::int64_t pressed = pressedAt.load();
            if (pressed != 0 &&
                std::any_of(samples.begin(), samples.end(), [](float v) { return std::fabs(v) > kAudible; })) {
                const Clock::time_point p{Clock::duration(pressed)};
                heardMs.push_back(msBetween(p, now) + bufferMs);
                pressedAt.store(0);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    // The finger: down at a random moment of the frame cycle, up a little later, then quiet
    // until the note has been stopped and the output is silent again.
    std::thread finger([&] {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> pause(60'000, 90'000);
        for (int i = 0; i < kPresses; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            pressedAt.store(Clock::now().time_since_epoch().count());
            backend.press(onKey, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            backend.press(onKey, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fingerDone.store(true);
    });

    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    for (auto _ : state) {
        auto next = Clock::now();
        while (!fingerDone.load()) {
            world.runFrame(1.0f / 60);
            // Silence between presses, so the watcher can hear the next one start.
            if (pressedAt.load() == 0)
                for (auto* voices : {&piano->Sounds1, &piano->Sounds2})
                    for (auto& voice : *voices)
                        eng::ifLive(voice, [](eng::AudioSource& s) {
                            if (s.isPlaying()) s.stop();
                        });
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    running.store(false);
    finger.join();
    watcher.join();
    output.stop();
    if (heardMs.empty()) {
        state.SkipWithError("no note was heard");
        return;
    }
    std::sort(heardMs.begin(), heardMs.end());
    double sum = 0;
    for (double v : heardMs) sum += v;
    state.counters["presses"] = static_cast<double>(heardMs.size());
    state.counters["buffer_ms"] = bufferMs;
    state.counters["mean_heard_ms"] = sum / static_cast<double>(heardMs.size());
    state.counters["p95_heard_ms"] = heardMs[heardMs.size() * 95 / 100];
    state.counters["worst_heard_ms"] = heardMs.back();
    state.counters["late_pulls"] = latePulls;
}
BENCHMARK(BM_FingerToSoundOnDevice)->Arg(128)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

// The device's part alone: a voice started and sent, then the time until the device's callback
// has mixed it. Runs against SDL's "dummy" driver, whose callback thread pulls buffers of the
// desktop size in real time, as a sound card does.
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
    const double bufferSeconds = static_cast<double>(output.bufferFrames()) / eng::kAudioOutputRate;
    state.counters["worst_wait_ms"] = worst * 1000;
    // What is heard lags the mix by the buffer the note was mixed into.
    state.counters["worst_heard_ms"] = (worst + bufferSeconds) * 1000;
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
