#pragma once

namespace game {

// Beats and seconds at a tempo. A tempo of zero or less has no beats (songs with one are
// refused before they play), so both give 0 rather than dividing by it.
struct MyMath {
    static float SecondsToBeats(float seconds, float bpm) { return bpm > 0 ? seconds * bpm / 60.0f : 0.0f; }
    static float BeatsToSeconds(float beats, float bpm) { return bpm > 0 ? beats * 60.0f / bpm : 0.0f; }
};

} // namespace game
