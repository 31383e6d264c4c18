#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace game {

// The guitar game's songs, composed for it: each lead line is written once and both the backing
// track and the note chart come from it, so every note to play is a note heard.
class SynthSongs {
public:
    struct ChartNote {
        float beat = 0;
        int string = 0;   // 0..4, low to high: each string is one step of the song's scale
        float length = 0; // beats; 0 for a tap note
    };
    struct Song {
        std::string name;
        std::string band;
        float bpm = 0;
        std::vector<ChartNote> chart;
        eng::AudioClipPtr track;
    };

    // A bright march in G at 116 beats a minute.
    static Song puppyParade();
    // A slow swing in A minor at 92 beats a minute.
    static Song moonlightFetch();
};

} // namespace game
