#pragma once
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

namespace eng::test {

// A fresh engine for one test: SQLite prefs in memory (or in a given file), seed 1, a fixed
// 1/60 s step, and the log captured (and kept quiet on stderr unless it is an error). Creating
// the World runs every eng::StaticReset, so the game's statics start as at program start and no
// test resets them by hand.
class TestWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestWorld(std::string prefsPath = ":memory:", std::uint64_t seed = 1)
        : world_(std::make_unique<World>(WorldConfig{
              seed, [prefsPath](Log& log) -> std::unique_ptr<Prefs> { return SqlitePrefs::open(prefsPath, log); },
              nullptr})),
          capture_(std::make_unique<LogCapture>(world_->log())) {
        world_->log().setMinimumEcho(LogLevel::Error);
    }

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    LogCapture& log() { return *capture_; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->runFrame(kStep);
    }
    // Runs frames of the fixed step until at least `seconds` of real time have passed.
    void advance(double seconds) {
        const double end = world_->time().realtime() + seconds - 1e-9;
        while (world_->time().realtime() < end) world_->runFrame(kStep);
    }
    // Registers a scene and loads it directly, running the frame that swaps it in.
    void loadNow(const std::string& name) {
        world_->loadScene(name);
        step();
    }

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<LogCapture> capture_;
};

} // namespace eng::test
