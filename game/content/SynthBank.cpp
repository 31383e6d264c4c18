/*
 * Serves sound and music clips by name through two layers of cache. A bank looks in its own map
 * first, then in a process-wide map, and a clip is synthesised when both miss. An unknown name
 * gives null, which neither map stores, so the whole search runs again on the next request.
 */
#include "game/content/SynthBank.hpp"

#include <chrono>
#include <mutex>

#include "engine/core/World.hpp"
#include "game/content/SynthMusic.hpp"
#include "game/content/SynthSounds.hpp"

namespace game {

eng::AudioClipPtr SynthBank::synthesise(std::string_view name) {
    if (name == "click") return SynthSounds::click();
    if (name == "coin") return SynthSounds::coin();
    if (name == "pour") return SynthSounds::pour();
    if (name == "water") return SynthSounds::water();
    if (name == "brush") return SynthSounds::brush();
    if (name == "bark") return SynthSounds::bark();
    if (name == "cheer") return SynthSounds::cheer();
    if (name == "whoosh") return SynthSounds::whoosh();
    if (name == "music_house") return SynthMusic::house();
    if (name == "music_menu") return SynthMusic::menu();
    return nullptr;
}

namespace {

// Clips are immutable and the same every time, so each is synthesised once per process; a
// bank only remembers which ones its world has asked for.
eng::AudioClipPtr synthesised(std::string_view name) {
    // Held during synthesis too, so two threads asking for one new name cannot both render it;
    // requests for other names wait meanwhile.
    static std::mutex guard;
    static std::map<std::string, eng::AudioClipPtr, std::less<>> made;
    const std::lock_guard lock(guard);
    if (auto it = made.find(name); it != made.end()) return it->second;
    eng::AudioClipPtr clip = SynthBank::synthesise(name);
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

} // namespace

SynthBank& SynthBank::of(eng::World& world) {
    if (SynthBank* bank = world.service<SynthBank>()) return *bank;
    return world.provide(std::make_shared<SynthBank>());
}

eng::AudioClipPtr SynthBank::clip(std::string_view name) {
    // This map has no lock, unlike the process-wide one, so calls on one bank must not overlap
    // between threads.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    eng::AudioClipPtr made = synthesised(name);
    if (made) clips_.emplace(std::string(name), made);
    return made;
}

double SynthBank::makeAll() {
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view name : kNames) clip(name);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace game
