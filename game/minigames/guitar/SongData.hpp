#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace game {

// One note of a song: the beat it is played on, its string and, for a held note, its length.
struct Note {
    float Time = 0;
    int StringIndex = 0; // 0..4
    float Length = 0;    // beats; 0 for a tap note
};

// A song: its tempo, its backing track and its notes, kept sorted by time.
class SongData {
public:
    std::string Name;
    std::string Band;
    float BeatsPerMinute = 120;
    float AudioStartBeatOffset = 0;
    eng::AudioClipPtr BackgroundTrack;
    std::vector<Note> Notes;

    // Why this song cannot be played (no tempo, no notes, no track), or empty when it can.
    std::string Problem() const;

    // The note at exactly this time on this string, or -1.
    int GetNoteIndex(float time, int stringIndex) const;
    // Inserts after every note of the same or an earlier time; -1 (and nothing added) past the end.
    int AddNote(float time, int stringIndex, float length);
    void RemoveNote(int index);
    void RemoveNote(float time, int stringIndex);
    float GetLengthInSeconds() const;
    float GetLengthInBeats() const;
};

} // namespace game
