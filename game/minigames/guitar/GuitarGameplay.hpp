#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/guitar/ControlInput.hpp"
#include "game/minigames/guitar/SongData.hpp"

namespace eng {
class UiLabel;
}

namespace game {

class MiniGameFrame;
class SongPlayer;

// The rhythm game: a song's notes scroll down the neck toward the five string buttons; a string
// pressed while one of its notes is in the hit zone hits it. Streaks raise the multiplier, every
// hit from the fifth on earns a coin, and the coins are paid when the song ends.
class GuitarGameplay : public eng::Clonable<GuitarGameplay> {
public:
    static constexpr float kNeckLength = 20;
    static constexpr float kHitZoneBeginning = 2.4f;
    static constexpr float kHitZoneEnd = 0.95f;
    static constexpr float kBeatsShownAhead = 6;
    static constexpr const char* kBestScoreKey = "Sound_Game";

    eng::Ref<eng::Object> NoteTemplate;
    std::vector<SongData> Playlist;
    eng::Ref<eng::Object> GuitarNeckObject;
    eng::Ref<game::ControlInput> ControlInput;
    eng::Ref<SongPlayer> Player;
    std::vector<eng::Ref<eng::Object>> NoteObjects;
    std::array<eng::Color, ControlInput::NumStrings> Colors{};
    float Score = 0;
    float Best_Score = 0;
    float Multiplier = 1;
    float Streak = 0;
    float MaxStreak = 0;
    float NumNotesHit = 0;
    float NumNotesMissed = 0;
    int coin_num = 0;
    std::array<bool, ControlInput::NumStrings> HasHitNoteOnStringIndexThisFrame{};
    eng::Ref<eng::UiLabel> score_label, score_best_label, coin_label, coin_finished_label, TimeText,
        score_finished_label, bestscore_finished_label;
    eng::Ref<MiniGameFrame> frame;
    std::function<void()> onFinished; // MainMenu::ShowFinishMenu

    // Starts song `playlistIndex` with a count-in; false (with a log line) for a song that cannot play.
    bool StartPlaying(int playlistIndex);
    void StopPlaying();
    // The end of the song, or the player giving up: saves the best, pays the coins, shows the result.
    void OnSongFinished();

    float GetScore() const { return Score; }
    int GetCoin() const { return coin_num; }
    float GetMaximumStreak() const { return MaxStreak; }
    float GetNumNotesHit() const { return NumNotesHit; }
    float GetNumNotesMissed() const { return NumNotesMissed; }
    const std::vector<SongData>& GetPlaylist() const { return Playlist; }
    eng::Color GetColor(int index) const;
    static eng::Vec3 GetStartPosition(int stringIndex) { return {static_cast<float>(stringIndex) - 2, 0, kNeckLength}; }
    static float GetGuitarNeckLength() { return kNeckLength; }
    static float GetHitZoneBeginning() { return kHitZoneBeginning; }
    static float GetHitZoneEnd() { return kHitZoneEnd; }
    float GetNeckMoveOffset() const;
    // Where a note of `time` lies along the neck at `beat`.
    static float NoteZ(float time, float beat) { return (time - beat - 0.5f) / kBeatsShownAhead * kNeckLength; }
    const SongData* CurrentSong() const {
        return current_ >= 0 ? &Playlist[static_cast<std::size_t>(current_)] : nullptr;
    }
    bool IsNoteShown(std::size_t i) const { return i < noteState_.size() && noteState_[i] == NoteState::Shown; }

    // Text over the neck for `duration` beats, fading out over the last `fade` of them.
    void DisplayText(const std::string& text, float duration, float fade);

    void onStart() override;
    void onUpdate() override;

private:
    enum class NoteState { Waiting, Shown, Done };
    eng::Routine CountIn();
    eng::Routine FadeText(std::string text, float duration, float fade);
    eng::Routine HeldNote(std::size_t note);
    void createNoteObjects(const SongData& song);
    void hideNote(std::size_t i);
    void refreshLabels();
    float bpm() const;
    void playEffect(int stringIndex, const char* child, bool on);

    int current_ = -1;
    std::vector<NoteState> noteState_;
    eng::RoutineId countIn_ = 0;
};

} // namespace game
