#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace eng {
class World;
}

namespace game {

// Every sound and music clip of the game by name, for one world (a world service). A clip is
// synthesised the first time any world of the process asks for it and shared from then on.
class SynthBank {
public:
    static constexpr std::array<std::string_view, 10> kNames = {
        "click", "coin", "pour", "water", "brush", "bark", "cheer", "whoosh", "music_house", "music_menu"};

    // The world's bank, made on first use.
    static SynthBank& of(eng::World& world);

    // A fresh clip of this name, synthesised now and shared with nobody (null for an unknown name).
    static eng::AudioClipPtr synthesise(std::string_view name);
    // The clip with this name (made now if needed); null for a name the bank does not know.
    eng::AudioClipPtr clip(std::string_view name);
    // Makes every clip now (at start-up, so nothing is synthesised mid-game); returns the
    // milliseconds it took.
    double makeAll();
    std::size_t madeCount() const { return clips_.size(); }

private:
    std::map<std::string, eng::AudioClipPtr, std::less<>> clips_;
};

} // namespace game
