#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"

namespace snd {

namespace {

// A slow music-box waltz in G, in three: kalimba tune over harp arpeggios.
constexpr double kBpm = 96;
constexpr int kBeats = 3;
// After a four-bar intro:
constexpr Section kA{4, 16}, kB{20, 16}, kA2{36, 8}, kTag{44, 4};

const char* kChanges =
    "G | Cmaj7 | G | D7 |"  // intro: harp and pad
    "G | Bm | C | G | Am | D7 | G | D7 | G | Bm | C | A7 | G/D | D7 | G | G |"   // A
    "Em | Bm | C | G | Am | Em | A7 | D7 | Em | Bm | C | G | Am | D7 | G | G |"  // B
    "G | Bm | C | A7 | G/D | D7 | G | G |"                                       // A, second half
    "C | Cm6 | G | D7";  // tag into the loop

const char* kMelodyA =
    "D5:2 B4:1 | D5:1.5 F#5:.5 D5:1 | E5:2 G5:1 | D5:3 | C5:1.5 E5:.5 A5:1 | F#5:2 E5:.5 D5:.5 |"
    "B4:1 D5:1 G5:1 | F#5:3 |"
    "D5:2 B4:1 | D5:1.5 F#5:.5 B5:1 | A5:1 G5:1 E5:1 | C#5:1 E5:1 G5:1 | B4:2 D5:1 |"
    "C5:1.5 A4:.5 F#4:1 | G4:3 | r:3";
const char* kMelodyB =
    "G5:1 F#5:1 E5:1 | F#5:2 D5:1 | E5:1 G5:1 C6:1 | B5:3 | A5:1 G5:1 E5:1 | G5:2 B4:1 |"
    "C#5:1 E5:1 A5:1 | F#5:2 r:1 |"
    "B5:1 A5:1 G5:1 | F#5:1.5 E5:.5 D5:1 | E5:1 C5:1 E5:1 | G5:2 D5:1 | E5:1 C5:1 A4:1 |"
    "F#5:1.5 A5:.5 F#5:1 | G5:3 | r:3";
const char* kMelodyA2 =
    "D5:2 B4:1 | D5:1.5 F#5:.5 B5:1 | A5:1 G5:1 E5:1 | C#5:1 E5:1 G5:1 | B4:2 D5:1 |"
    "C5:1.5 A4:.5 F#4:1 | G4:3 | r:3";
const char* kTagFigure = "E5:1 G5:1 C6:1 | Eb5:1 G5:1 A5:1 | B5:2 G5:1 | F#5:1 A5:1 C6:1";

// Harp: the bass, then the chord rising over the bar in eighths. Bass on the downbeat; a soft
// pad wherever the kalimba's first tune is not, a shaker on the light beats.
void play_bar(Arrangement& a, const ChordSpan& c, Noise& noise) {
    const double spb = a.seconds_per_beat();
    const Chord h = chord(c.symbol, 59, 43);
    const std::vector<int> rise = {h.bass,     h.tones[0],      h.tones[1],
                                   h.tones[2], h.tones[0] + 12, h.tones[2]};
    for (size_t e = 0; e < rise.size(); ++e) {
        const double vel = (e == 0 ? 0.55 : 0.4) + noise.range(-0.04, 0.04);
        a.play(nylon_guitar(midi_hz(rise[e]), 2.5 * spb, vel, noise), c.start + 0.5 * e, 0.4f,
               -0.35f + 0.1f * static_cast<float>(e), 0.5f, noise, 0.008);
    }
    const Chord low = chord(c.symbol, 55, 31);
    a.play(pluck_bass(midi_hz(low.bass), 2.4 * spb, 0.55), c.start, 0.5f, 0.0f, 0.1f, noise);
    if (!kA.holds(c.bar))
        for (int tone : chord(c.symbol, 60).tones)
            a.play(pad(midi_hz(tone), kBeats * spb, 0.45, 6), c.start, 0.045f,
                   tone % 2 ? -0.5f : 0.5f, 0.6f, noise, 0);
    for (double beat : {1.0, 2.0})
        a.play(shaker(0.16 + noise.range(0, 0.03), noise), c.start + beat, 0.5f, 0.3f, 0.3f, noise);
}

void play_kalimba(Arrangement& a, const std::vector<Note>& part, double offset, float gain,
                  Noise& noise) {
    for (const Note& n : part)
        a.play(kalimba(midi_hz(n.midi), n.beats * a.seconds_per_beat(),
                       0.75 + noise.range(-0.06, 0.06), noise),
               offset + n.beat, gain, 0.15f, 0.45f, noise, 0.006);
}

}  // namespace

Signal waltz_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kBpm, bars, 0.5, kBeats);
    Noise noise(1877);
    for (const ChordSpan& c : chord_spans(changes, kBeats)) play_bar(a, c, noise);
    play_kalimba(a, parse_part(kMelodyA, kBeats), kA.first_bar * kBeats, 0.6f, noise);
    play_kalimba(a, parse_part(kMelodyB, kBeats), kB.first_bar * kBeats, 0.55f, noise);
    play_kalimba(a, parse_part(kMelodyA2, kBeats), kA2.first_bar * kBeats, 0.6f, noise);
    play_kalimba(a, parse_part(kTagFigure, kBeats), kTag.first_bar * kBeats, 0.3f, noise);
    // The music box: glockenspiel an octave over the tune in its middle part.
    for (const Note& n : parse_part(kMelodyB, kBeats))
        a.play(glockenspiel(midi_hz(n.midi + 12), 0.35 + noise.range(-0.04, 0.04)),
               kB.first_bar * kBeats + n.beat, 0.12f, -0.3f, 0.6f, noise);
    return a.finish_track(Reverb::room(0.86, 0.4, 1.2, 0.02), -1.0, 3.0);
}

}  // namespace snd
