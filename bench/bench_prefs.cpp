// The preference store as the frame sees it, how long until a write is durable, and the simple
// alternative side by side: rewriting a whole key-value file atomically on every write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kStoredKeys = 200;
constexpr int kWritesPerFrame = 10;

struct BenchDir {
    fs::path path;
    BenchDir() {
        char pattern[] = "/tmp/petgame-bench-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

eng::Log& quietLog() {
    static eng::Log log;
    log.setEchoToStderr(false);
    return log;
}

// A store on a real file holding a save's worth of keys.
std::unique_ptr<eng::SqlitePrefs> openFilledStore(const BenchDir& dir) {
    auto prefs = eng::SqlitePrefs::open((dir.path / "prefs.sqlite").string(), quietLog());
    for (int k = 0; k < kStoredKeys; ++k) prefs->setInt("Dog" + std::to_string(k % 8) + "/Stat" + std::to_string(k), k);
    prefs->flush();
    return prefs;
}

// One frame's save traffic: seven ints, two floats, one string, all changed every frame.
struct FrameWrites {
    std::vector<std::string> intKeys, floatKeys;
    std::string stringKey = "DogA/LastRoom";
    std::string rooms[2] = {"LivingRoom", "Kitchen"};
    FrameWrites() {
        for (int k = 0; k < 7; ++k) intKeys.push_back("Dog" + std::to_string(k) + "/Happy");
        for (int k = 0; k < 2; ++k) floatKeys.push_back("Dog" + std::to_string(k) + "/Hunger");
    }
    void write(eng::SqlitePrefs& prefs, int frame) const {
        for (const std::string& key : intKeys) prefs.setInt(key, frame);
        for (const std::string& key : floatKeys) prefs.setFloat(key, static_cast<float>(frame) * 0.5f);
        prefs.setString(stringKey, rooms[frame % 2]);
    }
};

// Frames back to back: the game thread's cost per write while the writer works alongside.
void BM_PrefsFrameWritesBackToBack(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilledStore(dir);
    const FrameWrites writes;
    int frame = 0;
    for (auto _ : state) {
        writes.write(*prefs, ++frame);
        prefs->commitFrame();
    }
    prefs->flush();
    state.counters["ns_per_write"] = benchmark::Counter(static_cast<double>(state.iterations() * kWritesPerFrame),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrefsFrameWritesBackToBack)->UseRealTime();

// Frames 1 ms apart, as in a game: each frame (ten writes + commitFrame) timed on its own, with
// the median and the 99th percentile per write.
void BM_PrefsFrameWritesPaced(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilledStore(dir);
    const FrameWrites writes;
    std::vector<double> frameNs;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writes.write(*prefs, ++frame);
        prefs->commitFrame();
        const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        frameNs.push_back(elapsed * 1e9);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    prefs->flush();
    std::sort(frameNs.begin(), frameNs.end());
    state.counters["median_ns_per_write"] = frameNs[frameNs.size() / 2] / kWritesPerFrame;
    state.counters["p99_ns_per_write"] = frameNs[frameNs.size() * 99 / 100] / kWritesPerFrame;
}
BENCHMARK(BM_PrefsFrameWritesPaced)->UseManualTime()->Iterations(3000);

// One write until it is committed: set, end of frame, flush.
void BM_PrefsWriteUntilDurable(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilledStore(dir);
    int n = 0;
    for (auto _ : state) {
        prefs->setInt("CurrentCoin", ++n);
        prefs->commitFrame();
        prefs->flush();
    }
}
BENCHMARK(BM_PrefsWriteUntilDurable)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A read, from memory.
void BM_PrefsRead(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilledStore(dir);
    const std::string key = "Dog3/Stat99";
    for (auto _ : state) benchmark::DoNotOptimize(prefs->getInt(key, -1));
}
BENCHMARK(BM_PrefsRead);

// The simple alternative: every write rewrites the whole file (200 keys) to a temporary file,
// fsyncs it (argument 1) and renames it over the old one. This is what the frame would wait for.
void BM_WholeFileRewritePerWrite(benchmark::State& state) {
    BenchDir dir;
    const bool sync = state.range(0) != 0;
    std::map<std::string, std::string> values;
    for (int k = 0; k < kStoredKeys; ++k)
        values["Dog" + std::to_string(k % 8) + "/Stat" + std::to_string(k)] = std::to_string(k);
    const std::string file = (dir.path / "prefs.txt").string();
    const std::string temp = file + ".tmp";
    int n = 0;
    for (auto _ : state) {
        values["CurrentCoin"] = std::to_string(++n);
        std::string text;
        for (const auto& [key, value] : values) text += key + "=" + value + "\n";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            state.SkipWithError("write failed");
            break;
        }
        if (sync) ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), file.c_str());
    }
}
BENCHMARK(BM_WholeFileRewritePerWrite)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
