/*
 * Plays one song of the guitar game, from count-in to payout. StartPlaying checks the song, makes
 * the note objects and starts CountIn, whose last step sets the player going; until then onUpdate
 * does nothing. From there each frame places the notes by the player's current beat and marks them
 * hit or missed, while HeldNote runs beside it for long notes. Notes, NoteObjects and noteState_
 * share one index, so they must be filled in step. OnSongFinished stores a new best score, pays
 * the coins and then calls onFinished.
 */
#include "game/minigames/guitar/GuitarGameplay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/guitar/MyMath.hpp"
#include "game/minigames/guitar/SongPlayer.hpp"
#include "game/minigames/guitar/StringButton.hpp"

namespace game {

namespace {
// A colour darkened by k, keeping its alpha.
eng::Color scaled(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
std::string whole(float v) { return std::to_string(static_cast<long long>(std::floor(v))); }
} // namespace

eng::Color GuitarGameplay::GetColor(int index) const {
    return index >= 0 && index < ControlInput::NumStrings ? Colors[static_cast<std::size_t>(index)] : eng::Color{};
}

float GuitarGameplay::bpm() const {
    const SongData* song = CurrentSong();
    return song ? song->BeatsPerMinute : 0.0f;
}

// Time x bpm / 60 is beats, and six beats make one texture length, the same size of step as in
// onUpdate: half a second at 120 bpm is 1/6.
float GuitarGameplay::GetNeckMoveOffset() const { return world().time().delta() * bpm() / 360.0f; }

void GuitarGameplay::onStart() {
    // Each button takes its string's colour and tints its paddle, socket and light with it.
    for (int i = 0; i < ControlInput::NumStrings; ++i) {
        eng::Object* button = world().find("StringButton" + std::to_string(i + 1));
        if (!button) continue;
        const eng::Color c = Colors[static_cast<std::size_t>(i)];
        if (auto* b = button->getComponent<StringButton>()) b->Color = c;
        for (const char* part : {"Paddle", "Socket", "Light"})
            if (eng::Object* o = button->findChild(part))
                if (auto* r = o->getComponent<eng::MeshRenderer>())
                    r->material.color = part[0] == 'S' ? scaled(c, 0.6f) : c;
        if (eng::Object* label = button->findChild("KeyCode Label")) label->setActive(false);
    }
    Best_Score = world().prefs().getFloat(kBestScoreKey, 0);
    eng::setText(score_best_label, whole(Best_Score));
    eng::setText(bestscore_finished_label, whole(Best_Score));
}

bool GuitarGameplay::StartPlaying(int playlistIndex) {
    if (playlistIndex < 0 || playlistIndex >= static_cast<int>(Playlist.size())) return false;
    const SongData& song = Playlist[static_cast<std::size_t>(playlistIndex)];
    // Refused before anything is changed, so a song already under way is left alone.
    if (const std::string why = song.Problem(); !why.empty()) {
        world().log().warning("Guitar: the song \"" + song.Name + "\" cannot be played: " + why + ".");
        return false;
    }
    Score = Streak = MaxStreak = NumNotesHit = NumNotesMissed = 0;
    coin_num = 0;
    Multiplier = 1;
    current_ = playlistIndex;
    eng::ifLive(Player, [&](SongPlayer& p) { p.SetSong(song); });
    createNoteObjects(song);
    refreshLabels();
    // A count-in left running would start the player a second time.
    if (countIn_) stopRoutine(countIn_);
    countIn_ = startRoutine(CountIn());
    return true;
}

void GuitarGameplay::StopPlaying() {
    eng::ifLive(Player, [](SongPlayer& p) { p.Stop(); });
}

void GuitarGameplay::createNoteObjects(const SongData& song) {
    for (auto& old : NoteObjects) eng::ifLive(old, [this](eng::Object& o) { world().destroy(o); });
    NoteObjects.clear();
    noteState_.assign(song.Notes.size(), NoteState::Waiting);
    const eng::Object* tmpl = NoteTemplate.get();
    if (!tmpl) return;
    for (const Note& n : song.Notes) {
        const eng::Color c = GetColor(n.StringIndex);
        eng::Object& o = world().instantiate(*tmpl, GetStartPosition(n.StringIndex), eng::quatFromEuler({-90, 0, 0}));
        if (auto* r = o.getComponent<eng::MeshRenderer>()) r->material.color = c;
        if (eng::Object* trail = o.findChild("Trail")) {
            if (n.Length > 0) {
                // The offset is five times the scale (0.66 and -3.3 at length 2), so a mesh ten
                // units long begins at the note. HeldNote relies on this pair when it shortens the
                // trail.
                trail->transform().localScale = {0.03f, 1, 0.33f * n.Length};
                trail->transform().localPosition = {0, -1.65f * n.Length, 0.01f};
                if (auto* r = trail->getComponent<eng::MeshRenderer>()) {
                    r->material.color = scaled(c, 0.2f);
                    r->material.unlit = true; // glows a little on its own
                }
            } else {
                trail->setActive(false); // a tap note has no trail
            }
        }
        o.setActive(false);
        NoteObjects.emplace_back(&o);
    }
}

void GuitarGameplay::onUpdate() {
    SongPlayer* player = Player.get();
    const SongData* song = CurrentSong();
    if (!player || !song || !player->IsPlaying()) return;
    HasHitNoteOnStringIndexThisFrame.fill(false);
    const float beat = player->GetCurrentBeat();
    eng::ifLive(GuitarNeckObject, [beat](eng::Object& neck) {
        // Computed from the beat instead of added up, so it cannot drift: 1 at beat 0.5, 0.5 at
        // beat 3.5.
        if (auto* r = neck.getComponent<eng::MeshRenderer>()) r->material.textureOffset.y = (beat - 0.5f) / -6 + 1;
    });
    const game::ControlInput* input = ControlInput.get();
    for (std::size_t i = 0; i < song->Notes.size() && i < NoteObjects.size(); ++i) {
        const Note& n = song->Notes[i];
        if (!(n.Time < beat + kBeatsShownAhead)) break; // sorted: the rest are further up the neck
        eng::Object* o = NoteObjects[i].get();
        if (!o) continue;
        if (noteState_[i] == NoteState::Waiting) {
            noteState_[i] = NoteState::Shown;
            o->setActive(true);
        }
        // Finished notes are moved too, since a held note's trail hangs on its object.
        eng::Vec3 p = o->transform().localPosition;
        p.z = NoteZ(n.Time, beat);
        o->transform().localPosition = p;
        if (noteState_[i] != NoteState::Shown) continue;
        const std::size_t s = static_cast<std::size_t>(n.StringIndex);
        const bool inZone = p.z > kHitZoneEnd && p.z < kHitZoneBeginning;
        // Notes come in time order, so of two on one string in the zone the earlier takes the
        // press, and the flag keeps the later one from using it too.
        if (input && input->WasButtonJustPressed(n.StringIndex) && !HasHitNoteOnStringIndexThisFrame[s] && inZone) {
            HasHitNoteOnStringIndexThisFrame[s] = true;
            hideNote(i);
            Streak += 1;
            // The multiplier is still the one set at the end of the last frame, or 1 after a miss
            // in this one: with a streak of 11 it is ceil(1.1) = 2, so the next hit brings 20.
            Score += Multiplier * 10;
            NumNotesHit += 1;
            // Coins start with the fifth hit of the song, streak or not: 12 hits earn 8.
            if (NumNotesHit >= 5) ++coin_num;
            MaxStreak = std::max(MaxStreak, Streak);
            if (n.Length > 0)
                startRoutine(HeldNote(i));
            else
                playEffect(n.StringIndex, "Flame", true);
        } else if (p.z <= 0) {
            hideNote(i);
            if (eng::Object* trail = o->findChild("Trail")) trail->setActive(false);
            Multiplier = 1;
            Streak = 0;
            NumNotesMissed += 1;
        }
    }
    refreshLabels();
    // After the frame's hits: the eleventh hit of a streak is the last one at x1.
    Multiplier = std::clamp(std::ceil(Streak / 10), 1.0f, 10.0f);
}

// Turns off the note's own renderer only. The object stays active, as HeldNote still needs its
// trail; a miss hides the trail separately.
void GuitarGameplay::hideNote(std::size_t i) {
    noteState_[i] = NoteState::Done;
    eng::ifLive(NoteObjects[i], [](eng::Object& o) {
        if (auto* r = o.getComponent<eng::MeshRenderer>()) r->setEnabled(false);
    });
}

void GuitarGameplay::playEffect(int stringIndex, const char* child, bool on) {
    eng::Object* button = world().find("StringButton" + std::to_string(stringIndex + 1));
    eng::Object* effect = button ? button->findChild(child) : nullptr;
    auto* emitter = effect ? effect->getComponent<eng::ParticleEmitter>() : nullptr;
    if (!emitter) return;
    if (on)
        emitter->play();
    else
        emitter->stop();
}

eng::Routine GuitarGameplay::HeldNote(std::size_t i) {
    const SongData* song = CurrentSong();
    eng::Object* note = NoteObjects[i].get();
    eng::Object* trail = note ? note->findChild("Trail") : nullptr;
    if (!song || !trail) co_return;
    const Note n = song->Notes[i];
    auto* r = trail->getComponent<eng::MeshRenderer>();
    if (r) r->material.color = GetColor(n.StringIndex);
    playEffect(n.StringIndex, "Sparks", true);
    const float firstZ = trail->transform().localScale.z;
    const float firstY = trail->transform().localPosition.y;
    eng::Ref<eng::Object> trailRef = trail;
    while (true) {
        SongPlayer* player = Player.get();
        const game::ControlInput* input = ControlInput.get();
        // Player, input and trail may go between frames, so all are checked before the raw trail
        // pointer is used again.
        if (!player || !input || !trailRef) break;
        const float beat = player->GetCurrentBeat();
        if (!input->IsButtonPressed(n.StringIndex) || !(beat + 1 <= n.Time + n.Length)) break;
        // Runs from 0 to 1 as beat + 1 passes over the note: with time 8 and length 4, beat 9
        // gives 0.5 and the loop ends after beat 11.
        const float p = std::clamp((beat + 1 - n.Time) / n.Length, 0.0f, 1.0f);
        trail->transform().localScale.z = (1 - p) * firstZ;
        // Moving the centre out while the length shrinks keeps the far end in place: at p = 0.5
        // the scale halves and the offset is 1.5 times the first.
        trail->transform().localPosition.y = (1 + p) * firstY;
        // Worth 10 points a second times the current multiplier, and nothing while an early hit is
        // still ahead of the note's start.
        if (p > 0) Score += Multiplier * 10 * world().time().delta();
        co_await eng::nextFrame();
    }
    eng::ifLive(trailRef, [](eng::Object& t) { t.setActive(false); });
    playEffect(n.StringIndex, "Sparks", false);
}

void GuitarGameplay::refreshLabels() {
    eng::setText(score_label, whole(Score));
    eng::setText(score_finished_label, whole(Score));
    // Shows a record as it grows; Best_Score itself is left for OnSongFinished to change and
    // store.
    if (Score > Best_Score) {
        eng::setText(score_best_label, whole(Score));
        eng::setText(bestscore_finished_label, whole(Score));
    }
    eng::setText(coin_label, std::to_string(coin_num));
    eng::setText(coin_finished_label, std::to_string(coin_num));
}

void GuitarGameplay::OnSongFinished() {
    StopPlaying();
    if (countIn_) stopRoutine(countIn_);
    countIn_ = 0;
    eng::setText(TimeText, "");
    refreshLabels();
    if (Score > Best_Score) {
        Best_Score = Score;
        world().prefs().setFloat(kBestScoreKey, Best_Score);
    }
    eng::ifLive(frame, [this](MiniGameFrame& f) { f.PayCoins(coin_num); });
    if (onFinished) onFinished();
}

void GuitarGameplay::DisplayText(const std::string& text, float duration, float fade) {
    startRoutine(FadeText(text, duration, fade));
}

// Takes the text by value, because the routine outlives the caller's string.
eng::Routine GuitarGameplay::FadeText(std::string text, float duration, float fade) {
    eng::UiLabel* label = TimeText.get();
    if (!label) co_return;
    eng::Ref<eng::UiLabel> ref = label;
    label->text = text;
    label->color.a = 1;
    // The duration includes the fade: 1.5 beats with a fade of 1 stand for half a beat and then
    // fade. With a fade of 0 the loop is skipped, so nothing is divided by zero.
    co_await eng::seconds(MyMath::BeatsToSeconds(duration - fade, bpm()));
    const float fadeSeconds = MyMath::BeatsToSeconds(fade, bpm());
    // A changed text means another message owns the label, so this one stops touching it.
    for (float t = 0; ref && ref->text == text && t < fadeSeconds; t += world().time().delta()) {
        ref->color.a = 1 - t / fadeSeconds;
        co_await eng::nextFrame();
    }
    if (ref && ref->text == text) {
        ref->text.clear();
        ref->color.a = 1;
    }
}

eng::Routine GuitarGameplay::CountIn() {
    // Half a beat and four counts make 4.5 beats, or 2.25 s at 120 bpm, before the player starts.
    co_await eng::seconds(MyMath::BeatsToSeconds(0.5f, bpm()));
    for (const char* digit : {"4", "3", "2", "1"}) {
        DisplayText(digit, 1, 0);
        co_await eng::seconds(MyMath::BeatsToSeconds(1, bpm()));
    }
    DisplayText("Go", 1.5f, 1);
    eng::ifLive(Player, [](SongPlayer& p) { p.Play(); });
}

} // namespace game
