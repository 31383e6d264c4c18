/*
 * Runs a scrolling piano played by touch, with a header of controls and a coin earned for time
 * spent. onStart() gives each key two audio sources and lays out the keys; onUpdate() then tests
 * touches against the stored geometry, and onLateUpdate() rebuilds that geometry from the screen
 * size and scroll. playedSound links the halves: touches set and clear it, sliding fingers consult
 * it, and onGui() lights keys by it. Keys are indexed with the white ones first and the black ones
 * after them.
 */
#include "game/minigames/piano/PianoTouchScript.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Gui.hpp"
#include "game/content/Style.hpp"
#include "game/minigames/MiniGameFrame.hpp"

namespace game {

namespace {

std::array<int, PianoTouchScript::kKeys> makePitches() {
    std::array<int, PianoTouchScript::kKeys> p{};
    constexpr int kSteps[] = {2, 1, 2, 2, 1, 2, 2}; // A B C D E F G, each to the next
    // Pitches count semitones relative to the clip's own speed. From -24 on A the white keys run
    // -22, -21, and after seven steps -12, one octave up.
    p[0] = -24;
    for (int i = 1; i < PianoTouchScript::kWhiteKeys; ++i)
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i - 1)] + kSteps[(i - 1) % 7];
    // A black key is one semitone above the white key that values1 names, so the white pitches
    // must be filled in first.
    for (int b = 0; b < PianoTouchScript::kBlackKeys; ++b)
        p[static_cast<std::size_t>(PianoTouchScript::kWhiteKeys + b)] =
            p[static_cast<std::size_t>(PianoTouchScript::values1[static_cast<std::size_t>(b)])] + 1;
    return p;
}

constexpr eng::Color kCaseWood = eng::Color::rgb(0x5B3A29);
constexpr eng::Color kWoodDark = eng::Color::rgb(0x3E2619);
constexpr eng::Color kIvory = eng::Color::rgb(0xFFFBF2);
constexpr eng::Color kIvoryDown = eng::Color::rgb(0xF6C98A);
constexpr eng::Color kEbony = eng::Color::rgb(0x2B211C);
constexpr eng::Color kEbonyDown = eng::Color::rgb(0xC4511F);

std::size_t at(int i) { return static_cast<std::size_t>(i); }

} // namespace

const std::array<int, PianoTouchScript::kKeys> PianoTouchScript::pitches1 = makePitches();

// Works in pixels with y growing downwards. yOffset is the header's height, H the height below it,
// and keys the number of white keys across one screen.
PianoTouchScript::KeyGeometry PianoTouchScript::LayoutKeys(float W, float H, int yOffset, int movedowntopbar,
                                                           float keys, float scroll) {
    KeyGeometry g;
    const float w = W / keys;
    const float s = scroll;
    const float m = static_cast<float>(movedowntopbar);
    const float top = static_cast<float>(yOffset) + m;
    // Splits the keys into an upper and a lower half. With yOffset 300, H 600 and no top bar
    // shift, the upper half covers 300 to 600 and the lower 600 to 900.
    const float half = H * 0.5f - m / 2;
    for (int i = 0; i < kWhiteKeys; ++i) {
        g.Rects[at(i)] = {w * static_cast<float>(i) - s, top, w, H - m};
        // A white key's lower half is touched over its full width; the upper half shares its space
        // with the black keys and uses topRects instead.
        g.playRects[at(i)] = {w * static_cast<float>(i) - s, H * 0.5f + static_cast<float>(yOffset) + m / 2, w, half};
        g.topRects[at(i)] = {w * values2[at(i)] - s, top, i == kWhiteKeys - 1 ? w : w * 0.5f, half};
    }
    for (int b = 0; b < kBlackKeys; ++b)
        g.playRects[at(kWhiteKeys + b)] = {w * 0.5f + w * static_cast<float>(values1[at(b)]) - s, top, w, half};
    return g;
}

// Returns every key whose areas contain the point, in index order, or an empty list. Where areas
// overlap, one touch strikes several keys.
std::vector<int> PianoTouchScript::KeysAt(const KeyGeometry& geometry, eng::Vec2 point) {
    std::vector<int> hit;
    for (int i = 0; i < kKeys; ++i)
        if (geometry.playRects[at(i)].contains(point) || geometry.topRects[at(i)].contains(point)) hit.push_back(i);
    return hit;
}

float PianoTouchScript::PlaybackRate(int key, int octaveOffset, int transposeOffset) {
    // Twelve semitones double the rate: with both offsets 0, key 0 at -24 plays at 0.25 and key 7
    // at -12 plays at 0.5.
    return std::pow(2.0f, static_cast<float>(octaveOffset + pitches1[at(key)] + transposeOffset) / 12.0f);
}

void PianoTouchScript::onStart() {
    for (int i = 0; i < kKeys; ++i) {
        for (auto* voices : {&Sounds1, &Sounds2}) {
            eng::Object& v = world().createObject("Key" + std::to_string(i), &object());
            auto& source = v.addComponent<eng::AudioSource>();
            source.clip = Instrument1;
            (*voices)[at(i)] = &source;
        }
        playedSound[at(i)] = false;
        // Makes Sounds1 the voice for the key's first strike.
        note[at(i)] = 1;
    }
    const eng::Vec2 screen = world().input().screenSize();
    yOffset = static_cast<int>(screen.y) / 3;
    CurrentVol = Vol1;
    OctaveOffset = Inst1Offset;
    TransposeOffset = 0;
    H = screen.y - static_cast<float>(yOffset);
    W = screen.x;
    keys = vSliderValue;
    // Needs W and keys set first. For W 1600 and keys 16 it gives 3100 - 1600 = 1500.
    hSliderValue = W * 62 / keys * 0.5f - W;
    // The first touches meet the keys as the opening layout places them.
    geometry = LayoutKeys(W, H, yOffset, movedowntopbar, keys, hSliderValue);
}

// Only W and H follow the screen; the header keeps the height it was given in onStart().
void PianoTouchScript::followScreen() {
    const eng::Vec2 screen = world().input().screenSize();
    H = screen.y - static_cast<float>(yOffset);
    W = screen.x;
}

// Alternates between the key's two voices, so a repeated note starts from its beginning on one
// while the previous one drops to NoteOffVol on the other.
void PianoTouchScript::strike(int key) {
    const bool first = note[at(key)] == 1;
    eng::AudioSource* voice = (first ? Sounds1 : Sounds2)[at(key)].get();
    eng::AudioSource* other = (first ? Sounds2 : Sounds1)[at(key)].get();
    note[at(key)] = first ? 2 : 1;
    if (voice) {
        // A third quick strike comes back to a voice that may still be sounding, so it is stopped
        // to start over.
        if (voice->isPlaying()) voice->stop();
        voice->pitch = PlaybackRate(key, OctaveOffset, TransposeOffset);
        voice->volume = CurrentVol;
    }
    if (other) other->volume = NoteOffVol;
    if (voice) voice->play();
    playedSound[at(key)] = true;
    struck_ = true;
}

// Lowers the volume rather than stopping the source; the next strike on a voice restores it.
void PianoTouchScript::damp(int key) {
    for (auto* voices : {&Sounds1, &Sounds2})
        eng::ifLive((*voices)[at(key)], [this](eng::AudioSource& s) {
            if (s.isPlaying()) s.volume = NoteOffVol;
        });
}

// Releases the whole keyboard. Under sustain the keys still go up, but the notes keep their
// volume.
void PianoTouchScript::MouseUpMethod() {
    for (int i = 0; i < kKeys; ++i) {
        playedSound[at(i)] = false;
        if (sustain) continue;
        for (auto* voices : {&Sounds1, &Sounds2})
            eng::ifLive((*voices)[at(i)], [this](eng::AudioSource& s) { s.volume = NoteOffVol; });
    }
}

void PianoTouchScript::onUpdate() {
    followScreen();
    time_add += world().time().delta();
    if (time_add >= kSecondsPerCoin) {
        // Time beyond the threshold is dropped, and one update adds at most one coin.
        time_add = 0;
        ++coin_num;
    }

    const eng::Input& input = world().input();
    PlayTouches(input.touches(), input.screenSize().y);
}

void PianoTouchScript::PlayTouches(std::span<const eng::Touch> touches, float screenHeight) {
    if (touches.empty()) {
        MouseUpMethod();
        return;
    }
    // Touches measure y from the bottom and the key areas from the top: at height 900, a touch at
    // y 100 becomes 800.
    auto fromTop = [screenHeight](eng::Vec2 p) { return eng::Vec2{p.x, screenHeight - p.y}; };
    for (const eng::Touch& t : touches) {
        const eng::Vec2 p = fromTop(t.position);
        switch (t.phase) {
        case eng::TouchPhase::Began:
            // A new touch strikes even a key that is already down, unlike a sliding one.
            for (int key : KeysAt(geometry, p)) strike(key);
            break;
        case eng::TouchPhase::Moved:
            // A sliding finger strikes each key once, on entering it.
            for (int key : KeysAt(geometry, p))
                if (!playedSound[at(key)]) strike(key);
            break;
        case eng::TouchPhase::Stationary:
            break; // a resting finger would write a line every frame; nothing worth keeping
        case eng::TouchPhase::Ended:
            world().log().info("Touch index " + std::to_string(t.fingerId) + " ended at position (" +
                               std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
            break;
        case eng::TouchPhase::Cancelled:
            world().log().info("Touch index " + std::to_string(t.fingerId) + " cancelled");
            break;
        }
    }

    // Release pass over the first ten fingers; spare slots repeat the first finger.
    for (std::size_t f = 0; f < fingerPos.size(); ++f)
        fingerPos[f] = fromTop(touches[f < touches.size() ? f : 0].position);
    // The phase is not looked at, so an ended touch still holds its key while it is in the list.
    // Clearing playedSound lets a finger that slides back strike the key again.
    for (int i = 0; i < kKeys; ++i) {
        const bool held = std::any_of(fingerPos.begin(), fingerPos.end(), [&](eng::Vec2 p) {
            return geometry.playRects[at(i)].contains(p) || geometry.topRects[at(i)].contains(p);
        });
        if (held) continue;
        playedSound[at(i)] = false;
        if (!sustain) damp(i);
    }
    // A struck note goes to the sound device now, not after the frame has been drawn: on a
    // software rasteriser the drawing alone can take longer than a player forgives.
    if (struck_) eng::AudioMixer::of(world()).flush();
    struck_ = false;
}

void PianoTouchScript::onLateUpdate() {
    // The layout pass: the keys follow the screen and the scroll, then settle at 16 a screen.
    geometry = LayoutKeys(W, H, yOffset, movedowntopbar, keys, hSliderValue);
    // The header covers the band directly above the keys.
    RectHead = {0, static_cast<float>(movedowntopbar), W, static_cast<float>(yOffset)};
    dragSlider();
    // Set after the layout, so the opening width from vSliderValue lasts until the next one.
    keys = 16;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow.
    hSliderValue = std::clamp(hSliderValue, 0.0f, std::max(0.0f, SliderMax()));
}

// Follows the first touch after onGui() has seen a press on the slider, until that touch ends or
// disappears. The new scroll reaches the keys at the next layout.
void PianoTouchScript::dragSlider() {
    if (!draggingSlider_) return;
    const eng::Input& input = world().input();
    const eng::Touch* t = input.touch(0);
    if (!t || t->phase == eng::TouchPhase::Ended || t->phase == eng::TouchPhase::Cancelled) {
        draggingSlider_ = false;
        return;
    }
    const eng::UiRect track = SliderRect();
    const float thumb = track.w * std::min(1.0f, keys / kWhiteKeys);
    // Centres the thumb under the finger. On a 400 pixel track with a 100 pixel thumb, a finger at
    // 50 gives 0, at 200 gives 0.5 and at 350 gives 1. The lower limit of 1 prevents a division by
    // zero when the thumb fills the track.
    const float u = std::clamp((t->position.x - track.x - thumb / 2) / std::max(1.0f, track.w - thumb), 0.0f, 1.0f);
    hSliderValue = u * std::max(0.0f, SliderMax());
}

eng::UiRect PianoTouchScript::SliderRect() const {
    const float y = static_cast<float>(movedowntopbar) + static_cast<float>(yOffset) * 0.22f;
    return {W * 0.36f, y, W * 0.46f, static_cast<float>(yOffset) / 8};
}

// n counts from 1. The row is always laid out for four buttons and centred at 0.59 of the width,
// the same centre as the slider. For yOffset 350 the side is 100, the gap 45 and the row 535.
eng::UiRect PianoTouchScript::InstrumentButtonRect(int n) const {
    const float side = static_cast<float>(yOffset) / 3.5f;
    const float gap = side * 0.45f;
    const float row = 4 * side + 3 * gap;
    const float x = W * 0.59f - row / 2 + static_cast<float>(n - 1) * (side + gap);
    return {x, static_cast<float>(movedowntopbar) + static_cast<float>(yOffset) * 0.48f, side, side};
}

eng::UiRect PianoTouchScript::BackButtonRect() const {
    const float side = static_cast<float>(yOffset) / 3.5f;
    return {side * 0.4f, static_cast<float>(movedowntopbar) + buttonpos1_y, side, side};
}

// n runs from 1 to 3. The octave offset and volume take effect on a key's next strike, since
// strike() is what copies them to a voice.
void PianoTouchScript::SelectInstrument(int n) {
    inst1 = n == 1;
    inst2 = n == 2;
    inst3 = n == 3;
    const eng::AudioClipPtr clips[] = {Instrument1, Instrument2, Instrument3};
    const int offsets[] = {Inst1Offset, Inst2Offset, Inst3Offset};
    const float volumes[] = {Vol1, Vol2, Vol3};
    const std::size_t k = static_cast<std::size_t>(std::clamp(n, 1, 3) - 1);
    OctaveOffset = offsets[k];
    CurrentVol = volumes[k];
    for (int i = 0; i < kKeys; ++i)
        for (auto* voices : {&Sounds1, &Sounds2})
            eng::ifLive((*voices)[at(i)], [&](eng::AudioSource& s) { s.clip = clips[k]; });
}

void PianoTouchScript::EndLittleGame() {
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        // The coins are read when the callback runs, so this object and the frame must both still
        // be alive then. Without a live frame the call does nothing.
        f.LeaveDirectlyTo(MiniGameFrame::kHubScene, [this, &f] { f.PayCoins(coin_num); });
    });
}

void PianoTouchScript::onGui() {
    using eng::Gui;
    namespace palette = style::palette;
    // Keys first, the header over them.
    for (int i = 0; i < kWhiteKeys; ++i) {
        const eng::UiRect r = geometry.Rects[at(i)];
        // Skips keys scrolled entirely off either side.
        if (r.x + r.w < 0 || r.x > W) continue;
        Gui::rect({r.x + 1.5f, r.y, r.w - 3, r.h - 4}, playedSound[at(i)] ? kIvoryDown : kIvory, 6);
    }
    for (int b = 0; b < kBlackKeys; ++b) {
        // Drawn slimmer than the key's touch area, as on a real keyboard.
        const eng::UiRect r = geometry.playRects[at(kWhiteKeys + b)];
        if (r.x + r.w < 0 || r.x > W) continue;
        // Takes 18 percent off each side, leaving 64 percent of the touch width.
        const float inset = r.w * 0.18f;
        Gui::rect({r.x + inset, r.y, r.w - 2 * inset, r.h}, playedSound[at(kWhiteKeys + b)] ? kEbonyDown : kEbony, 5);
    }
    // Octave names on the C keys, so the player knows where they are.
    for (int i = 2; i < kWhiteKeys; i += 7) {
        const eng::UiRect r = geometry.Rects[at(i)];
        if (r.x + r.w < 0 || r.x > W) continue;
        // White key 2 is the first C, as the keyboard begins on A: (2 + 5) / 7 = 1, and key 9
        // gives 2.
        Gui::label({r.x, r.y + r.h - 44, r.w, 30}, "C" + std::to_string((i + 5) / 7), 18, palette::inkSoft,
                   eng::TextAlign::Center);
    }

    Gui::rect(RectHead, kCaseWood);
    Gui::rect({0, RectHead.y + RectHead.h - 10, W, 10}, kWoodDark);

    // Back button and the coin counter.
    const eng::UiRect back = BackButtonRect();
    Gui::rect(back, palette::surface, back.w / 2);
    Gui::sprite({back.x + back.w * 0.2f, back.y + back.w * 0.2f, back.w * 0.6f, back.w * 0.6f}, "back", palette::ink);
    const float fontSize = static_cast<float>(yOffset) / 4;
    const eng::UiRect coinBg{W * 0.25f - fontSize * 2.2f, static_cast<float>(movedowntopbar) + buttonpos1_y,
                             fontSize * 4.4f, back.h};
    Gui::rect(coinBg, kWoodDark, coinBg.h / 2);
    Gui::sprite({coinBg.x + 8, coinBg.y + (coinBg.h - fontSize) / 2, fontSize, fontSize}, "coin", palette::gold);
    Gui::label({coinBg.x + fontSize + 16, coinBg.y, coinBg.w - fontSize - 24, coinBg.h}, std::to_string(coin_num),
               fontSize, palette::white, eng::TextAlign::Center, true);

    // Scroll slider: the thumb shows the part of the keyboard on screen.
    const eng::UiRect track = SliderRect();
    Gui::rect({track.x, track.y + track.h * 0.3f, track.w, track.h * 0.4f}, kWoodDark, track.h * 0.2f);
    const float thumbW = track.w * std::min(1.0f, keys / kWhiteKeys);
    // With nothing to scroll, the thumb rests at the left end.
    const float u = SliderMax() > 0 ? hSliderValue / SliderMax() : 0;
    Gui::rect({track.x + u * (track.w - thumbW), track.y, thumbW, track.h}, palette::gold, track.h / 2);
    // The press area is three times the track's height, so a thin slider is easy to catch. This
    // only starts the drag; dragSlider() moves it.
    if (Gui::pressed({track.x, track.y - track.h, track.w, track.h * 3})) draggingSlider_ = true;

    const char* names[] = {"Piano", "Harp", "Marimba", "Sustain"};
    // Ordered like the names and the button numbers, so button n reads entry n - 1.
    const bool on[] = {inst1, inst2, inst3, sustain};
    for (int n = 1; n <= (hidesustain ? 3 : 4); ++n) {
        const eng::UiRect r = InstrumentButtonRect(n);
        const bool lit = on[n - 1];
        Gui::rect(r, lit ? (n == 4 ? palette::accent : palette::primary) : kWoodDark, r.w * 0.22f);
        Gui::label({r.x - 20, r.y, r.w + 40, r.h}, names[n - 1], std::max(13.0f, r.w / 5.5f),
                   lit ? palette::white : eng::Color::rgb(0xD9C3A8), eng::TextAlign::Center, true);
    }
    // Presses act at once, like the keys; the scroll and the keys are out of their way.
    for (int n = 1; n <= 3; ++n)
        if (Gui::pressed(InstrumentButtonRect(n))) SelectInstrument(n);
    if (!hidesustain && Gui::pressed(InstrumentButtonRect(4))) ToggleSustain();
    if (Gui::pressed(back)) EndLittleGame();
}

} // namespace game
