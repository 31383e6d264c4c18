/*
 * Mixes four overlapping notes, each built from three sines, into one mono buffer, then sets its
 * level, softens its edges and hands it over as a clip.
 */
#include "game/content/NightChime.hpp"

#include <vector>

#include "game/content/Synth.hpp"

namespace game {

eng::AudioClipPtr NightChime::clip() {
    constexpr double kLength = 2.2;
    std::vector<float> out(Synth::frames(kLength));
    struct Note {
        double start, midi;
    };
    const Note notes[] = {{0.0, 84}, {0.28, 79}, {0.56, 76}, {0.84, 72}};
    for (const Note& n : notes) {
        const std::size_t first = Synth::frames(n.start);
        const double f = Synth::hz(n.midi);
        // Each note may ring to the end of the buffer. Its start must stay below kLength, or the
        // unsigned subtraction wraps round.
        Synth::addSine(out.data() + first, out.size() - first, f, 0.6f, 0.55);
        Synth::addSine(out.data() + first, out.size() - first, 2 * f, 0.18f, 0.25);
        Synth::addSine(out.data() + first, out.size() - first, 3.01 * f, 0.06f, 0.12);
    }
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.004));
    Synth::normalize(out, 0.55f);
    Synth::fadeEdges(out, 1, 0.0005, 0.2);
    return eng::AudioClip::create("night", std::move(out), 1, Synth::kRate);
}

} // namespace game
