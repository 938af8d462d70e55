#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"

namespace snd {

namespace {

constexpr double kBpm = 90;
constexpr double kSwing = 0.6;

const char* kChanges =
    "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Am7 D7 | Gm7 | C7sus C7 |"  // A: guitar and bass
    "Bbmaj7 | Bbm6 | Am7 | D7 | Gm7 | C7 | Fmaj7 | C7 |"          // B: the vibraphone tune
    "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Am7 D7 | Gm7 | C7sus C7";   // A again, with the tune

const char* kMelody =
    "r:4 | r:4 | r:4 | r:4 | r:2 C5:1 D5:1 | E5:2 r:2 | r:2 D5:1 E5:1 | F5:1 E5:1 D5:1 C5:1 |"
    "D5:1.5 F5:.5 A5:2 | G5:1 F5:1 Db5:2 | C5:1 E5:1 G5:1.5 A5:.5 | F#5:2 A5:1 F#5:1 |"
    "F5:1.5 D5:.5 Bb4:1 D5:1 | E5:1 G5:1 Bb5:1 G5:1 | A5:2 G5:.5 E5:.5 C5:1 | D5:1 E5:1 G5:2 |"
    "A4:1 C5:1 E5:2 | D5:1.5 C5:.5 A4:2 | Bb4:1 D5:1 F5:1.5 E5:.5 | E5:2 D5:.5 C5:.5 Bb4:1 |"
    "A4:1.5 G4:.5 A4:.5 C5:1.5 | E5:1 C5:1 F#5:1 D5:1 | F5:1 D5:1 Bb4:1 G4:1 | Bb4:1 A4:.5 G4:.5 "
    "E4:2";

// Nylon guitar: the bass note, then the chord tones up and back, in eighths. Bass in two:
// root and fifth, with a step towards the next chord. Electric piano from the B section on:
// soft, long voicings.
void play_chord(Arrangement& a, const ChordSpan& c, const std::string& next_symbol, Noise& noise) {
    const double spb = a.seconds_per_beat();
    const Chord g = chord(c.symbol, 55, 40);
    const int top = g.tones.back() + (g.tones.size() < 4 ? 12 : 0);
    const std::vector<int> arpeggio = {g.bass, g.tones[0], g.tones[1], g.tones[2],
                                       top,    g.tones[2], g.tones[1], g.tones[0]};
    for (int e = 0; e < static_cast<int>(c.beats * 2); ++e) {
        const double vel = (e % 2 == 0 ? 0.62 : 0.48) + noise.range(-0.05, 0.05);
        a.play(nylon_guitar(midi_hz(arpeggio[e]), 3.0 * spb, vel, noise), c.start + e * 0.5, 0.42f,
               -0.2f + 0.06f * (e % 4), 0.35f, noise, 0.006);
    }
    const Chord low = chord(c.symbol, 55, 33);
    a.play(pluck_bass(midi_hz(low.bass), 1.7 * spb, 0.7), c.start, 0.55f, 0.0f, 0.05f, noise,
           0.003);
    if (c.beats >= 4) {
        a.play(pluck_bass(midi_hz(low.bass + 7), 1.2 * spb, 0.62), c.start + 2, 0.55f, 0.0f, 0.05f,
               noise, 0.003);
        const int target = chord(next_symbol, 55, 33).bass;
        const int step = target > low.bass + 7 ? target - 1 : target + 1;
        a.play(pluck_bass(midi_hz(step), 0.4 * spb, 0.55), c.start + 3.5, 0.55f, 0.0f, 0.05f, noise,
               0.003);
    }
    if (c.bar >= 8)
        for (int tone : chord(c.symbol, 62).tones)
            a.play(e_piano(midi_hz(tone), (c.beats - 0.3) * spb, 0.38), c.start + 0.02, 0.13f, 0.3f,
                   0.4f, noise);
}

// Brushes: a stroke on two and four, a soft kick on one and three, a quiet ride, and a rim
// click now and then in the last part.
void play_drums(Arrangement& a, int bar, Noise& noise) {
    const double b0 = bar * 4.0;
    for (double beat : {1.0, 3.0})
        a.play(brush(0.5, noise), b0 + beat - 0.1, 0.32f, 0.1f, 0.3f, noise);
    if (bar >= 2)
        for (double beat : {0.0, 2.0})
            a.play(kick(0.55, noise), b0 + beat, 0.45f, 0.0f, 0.05f, noise, 0.002);
    for (double beat : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5})
        a.play(ride(beat == std::floor(beat) ? 0.3 : 0.2, noise), b0 + beat, 0.2f, -0.35f, 0.3f,
               noise);
    if (bar >= 16 && bar % 2 == 1) a.play(side_stick(0.5, noise), b0 + 3, 0.22f, 0.1f, 0.2f, noise);
}

}  // namespace

Signal gameplay_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kBpm, bars, kSwing);
    Noise noise(1990);
    const auto spans = chord_spans(changes);
    for (size_t i = 0; i < spans.size(); ++i)
        play_chord(a, spans[i], spans[(i + 1) % spans.size()].symbol, noise);
    for (int bar = 0; bar < bars; ++bar) play_drums(a, bar, noise);
    for (const Note& n : parse_part(kMelody)) {
        const double vel = 0.72 + noise.range(-0.06, 0.06);
        a.play(vibraphone(midi_hz(n.midi), n.beats * a.seconds_per_beat(), vel), n.beat, 0.5f, 0.2f,
               0.45f, noise, 0.008);
    }
    return a.finish_track(Reverb::room(0.82, 0.5, 1.0, 0.02), -2.0, 4.0);
}

}  // namespace snd
