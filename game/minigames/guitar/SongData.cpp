/*
 * Checks whether a song can be played and edits its note list, keeping it in time order. Lengths
 * come from the backing track, and the tempo turns them into beats.
 */
#include "game/minigames/guitar/SongData.hpp"

#include <algorithm>

#include "game/minigames/guitar/MyMath.hpp"

namespace game {

std::string SongData::Problem() const {
    // Written as a negated test so that a NaN tempo is refused too.
    if (!(BeatsPerMinute > 0)) return "it has no tempo";
    if (Notes.empty()) return "it has no notes";
    if (!BackgroundTrack || BackgroundTrack->frames() == 0) return "it has no backing track";
    return {};
}

int SongData::GetNoteIndex(float time, int stringIndex) const {
    for (std::size_t i = 0; i < Notes.size(); ++i)
        if (Notes[i].Time == time && Notes[i].StringIndex == stringIndex) return static_cast<int>(i);
    return -1;
}

int SongData::AddNote(float time, int stringIndex, float length) {
    // Without a track or a tempo the length is 0, so any later time is refused.
    if (time > GetLengthInBeats()) return -1;
    // With notes at 1, 2, 2 and 3, a new note at 2 goes in at index 3.
    const auto at =
        std::upper_bound(Notes.begin(), Notes.end(), time, [](float t, const Note& n) { return t < n.Time; });
    const auto inserted = Notes.insert(at, Note{time, stringIndex, length});
    return static_cast<int>(inserted - Notes.begin());
}

void SongData::RemoveNote(int index) {
    if (index < 0 || index >= static_cast<int>(Notes.size())) return;
    Notes.erase(Notes.begin() + index);
}

void SongData::RemoveNote(float time, int stringIndex) { RemoveNote(GetNoteIndex(time, stringIndex)); }

float SongData::GetLengthInSeconds() const {
    return BackgroundTrack ? static_cast<float>(BackgroundTrack->length()) : 0.0f;
}

float SongData::GetLengthInBeats() const { return MyMath::SecondsToBeats(GetLengthInSeconds(), BeatsPerMinute); }

} // namespace game
