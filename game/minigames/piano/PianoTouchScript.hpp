#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace game {

class MiniGameFrame;

// The free-play piano: 88 keys (52 white, then 36 black, each numbered left to right) played by
// up to ten fingers, two alternating voices per key, one coin for every 20 seconds spent here.
// Rectangles and touch points are window pixels measured from the top-left.
class PianoTouchScript : public eng::Clonable<PianoTouchScript> {
public:
    static constexpr int kWhiteKeys = 52;
    static constexpr int kBlackKeys = 36;
    static constexpr int kKeys = kWhiteKeys + kBlackKeys;
    static constexpr int kFingers = 10;
    static constexpr float kSecondsPerCoin = 20;

    // For each black key, the white key it follows.
    static constexpr std::array<int, kBlackKeys> values1 = {0,  2,  3,  5,  6,  7,  9,  10, 12, 13, 14, 16,
                                                            17, 19, 20, 21, 23, 24, 26, 27, 28, 30, 31, 33,
                                                            34, 35, 37, 38, 40, 41, 42, 44, 45, 47, 48, 49};
    // For each white key, the x of its upper strip in key widths (-10: no strip, off the screen).
    static constexpr std::array<float, kWhiteKeys> values2 = {
        0,     1.5f, 2,   -10,   4.5f,  5,   -10, -10,   8.5f, 9,   -10,   11.5f, 12,  -10, -10,   15.5f, 16,  -10,
        18.5f, 19,   -10, -10,   22.5f, 23,  -10, 25.5f, 26,   -10, -10,   29.5f, 30,  -10, 32.5f, 33,    -10, -10,
        36.5f, 37,   -10, 39.5f, 40,    -10, -10, 43.5f, 44,   -10, 46.5f, 47,    -10, -10, 50.5f, 51};
    // Semitone offset of every key (the lowest A is -24); a black key sits one above its white key.
    static const std::array<int, kKeys> pitches1;

    // Where the keys lie for one layout.
    struct KeyGeometry {
        std::array<eng::UiRect, kWhiteKeys> Rects{};
        std::array<eng::UiRect, kKeys> topRects{};
        std::array<eng::UiRect, kKeys> playRects{};
    };
    // w = W / keys, the scroll s in pixels, the keyboard starting `yOffset + movedowntopbar` down.
    static KeyGeometry LayoutKeys(float W, float H, int yOffset, int movedowntopbar, float keys, float scroll);
    // Every key whose touch area or upper strip holds `point`, in key order.
    static std::vector<int> KeysAt(const KeyGeometry& geometry, eng::Vec2 point);
    // The playback rate that sounds key `key` with these offsets: 2^(semitones / 12).
    static float PlaybackRate(int key, int octaveOffset, int transposeOffset);

    // ---- scene-editor fields
    int movedowntopbar = 0;
    float H = 0;
    float W = 0;
    float keys = 10;
    int yOffset = 0;
    bool hidesustain = false;
    bool sustain = true;
    int OctaveOffset = 0;
    int TransposeOffset = 0;
    eng::AudioClipPtr Instrument1, Instrument2, Instrument3;
    int Inst1Offset = -22, Inst2Offset = -12, Inst3Offset = -21;
    float Vol1 = 0.4f, Vol2 = 0.5f, Vol3 = 0.5f;
    std::array<eng::Vec2, kFingers> fingerPos{};
    float hSliderValue = 0;
    float vSliderValue = 10;
    float CurrentVol = 0;
    float NoteOffVol = 0.02f; // a damped string still murmurs a little
    bool inst1 = true, inst2 = false, inst3 = false;
    std::array<eng::Ref<eng::AudioSource>, kKeys> Sounds1, Sounds2;
    KeyGeometry geometry;
    std::array<bool, kKeys> playedSound{};
    std::array<int, kKeys> note{};
    eng::UiRect RectHead;
    float time_add = 0;
    float buttonpos1_y = 24;
    int coin_num = 0;
    eng::Ref<MiniGameFrame> frame;

    // One frame of fingers (positions y up, as the input gives them): strikes, slides, releases.
    void PlayTouches(std::span<const eng::Touch> touches, float screenHeight);
    // Every key up, as when no finger touches.
    void MouseUpMethod();
    // Pays the coins of this visit and goes back to the hub (once).
    void EndLittleGame();
    void SelectInstrument(int n);
    void ToggleSustain() { sustain = !sustain; }
    // The header's controls, in window pixels (for the drawing pass and for tests).
    eng::UiRect SliderRect() const;
    eng::UiRect InstrumentButtonRect(int n) const; // n 1..3; 4 is the sustain button
    eng::UiRect BackButtonRect() const;
    float SliderMax() const { return W * kWhiteKeys / keys - W; }

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onGui() override;

private:
    void strike(int key);
    void damp(int key);
    void followScreen();
    void dragSlider();

    bool draggingSlider_ = false;
    bool struck_ = false; // a key was struck by the touches being played
};

} // namespace game
