#include <cmath>

#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"
#include "tools/sounds/winds.h"

namespace snd {

namespace {

// A gentle jig in A, in six-eight: clarinet tune, accordion oom-pa, a light bodhran pulse.
// The beats of this arrangement are eighths, six to the bar, two dotted quarters of 72 bpm.
constexpr double kEighthsPerMinute = 216;
constexpr int kBeats = 6;
// After a four-bar intro:
constexpr Section kA{4, 8}, kA2{12, 8}, kB{20, 8}, kA3{28, 8}, kOutro{36, 4};

const char* kChanges =
    "A | D | A | E7 |"                       // intro: the band without the tune
    "A | D | A | E | A | D | E7 | A |"       // A
    "A | D | A | E | A | D | E7 | A |"       // A, new ending
    "F#m | D | A | E | F#m | Bm | E7 | A |"  // B
    "A | D | A | E | A | D | E7 | A |"       // A again
    "D | E7 | A | E7";                       // outro into the loop

const char* kMelodyA =
    "E5:2 C#5:1 A4:2 C#5:1 | D5:2 F#5:1 A5:2 F#5:1 | E5:1 C#5:1 E5:1 A5:2 E5:1 | G#5:3 E5:2 r:1 |"
    "E5:2 C#5:1 A4:2 C#5:1 | D5:2 F#5:1 A5:2 B5:1 | G#5:1 E5:1 D5:1 B4:2 G#4:1 | A4:3 r:3";
const char* kMelodyA2 =
    "E5:2 C#5:1 A4:2 C#5:1 | D5:2 F#5:1 A5:2 F#5:1 | E5:1 C#5:1 E5:1 A5:2 E5:1 | G#5:3 E5:2 r:1 |"
    "E5:2 C#5:1 A4:2 C#5:1 | D5:2 F#5:1 A5:2 B5:1 | G#5:1 B5:1 D6:1 B5:2 G#5:1 | A5:3 E5:2 C#5:1";
const char* kMelodyB =
    "C#5:2 F#5:1 A5:2 F#5:1 | D5:2 A5:1 F#5:2 D5:1 | C#5:2 E5:1 A5:3 | B5:2 G#5:1 E5:3 |"
    "F#5:1 G#5:1 A5:1 C#6:2 A5:1 | B5:2 F#5:1 D5:2 B4:1 | E5:1 G#5:1 B5:1 D6:2 B5:1 | A5:6";
const char* kOutroTune =
    "F#5:2 A5:1 D6:3 | E5:2 G#5:1 B5:3 | A5:2 E5:1 C#5:2 E5:1 | D5:1 C#5:1 B4:1 G#4:3";

// Bass on each dotted beat (root, then fifth); the accordion's short chord just before the next.
void play_chord(Arrangement& a, const ChordSpan& c, Noise& noise) {
    const double spe = a.seconds_per_beat();
    const Chord box = chord(c.symbol, 62);
    const Chord low = chord(c.symbol, 55, 33);
    for (int half = 0; half < 2; ++half) {
        const double at = c.start + 3.0 * half;
        a.play(pluck_bass(midi_hz(low.bass + (half ? 7 : 0)), 2.2 * spe, 0.66), at, 0.4f, 0.0f,
               0.05f, noise, 0.002);
        for (size_t t = 0; t < box.tones.size(); ++t)
            a.play(accordion(midi_hz(box.tones[t]), 0.75 * spe, 0.45 + noise.range(-0.03, 0.03)),
                   at + 2, 0.075f, -0.25f + 0.15f * static_cast<float>(t), 0.3f, noise, 0.003);
    }
}

void play_drums(Arrangement& a, int bar, Noise& noise) {
    const double b0 = bar * static_cast<double>(kBeats);
    for (int e = 0; e < kBeats; ++e)
        a.play(shaker((e % 3 == 0 ? 0.24 : 0.13) + noise.range(0, 0.03), noise), b0 + e, 0.45f,
               0.35f, 0.2f, noise);
    a.play(woodblock(0.4, noise), b0 + 5, 0.2f, -0.3f, 0.25f, noise);
    // The pulse rests under the outro's tune, so the loop's end and start sit at one level.
    if (kOutro.holds(bar)) return;
    for (double e : {0.0, 3.0})
        a.play(kick(e == 0 ? 0.55 : 0.4, noise), b0 + e, 0.45f, 0.0f, 0.1f, noise, 0.002);
}

void play_clarinet(Arrangement& a, const std::vector<Note>& part, double offset, Noise& noise) {
    for (const Note& n : part) {
        // The lilt of the dance: the first of each group of three leans a little harder.
        const bool lead = std::fmod(n.beat, 3.0) < 1e-9;
        a.play(clarinet(midi_hz(n.midi), n.beats * a.seconds_per_beat() * 0.88,
                        (lead ? 0.75 : 0.62) + noise.range(-0.04, 0.04)),
               offset + n.beat, 0.48f, 0.1f, 0.4f, noise, 0.006);
    }
}

}  // namespace

Signal jig_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kEighthsPerMinute, bars, 0.5, kBeats);
    Noise noise(1845);
    for (const ChordSpan& c : chord_spans(changes, kBeats)) play_chord(a, c, noise);
    for (int bar = 0; bar < bars; ++bar) play_drums(a, bar, noise);
    const auto at = [](const Section& s) { return s.first_bar * static_cast<double>(kBeats); };
    play_clarinet(a, parse_part(kMelodyA, kBeats), at(kA), noise);
    play_clarinet(a, parse_part(kMelodyA2, kBeats), at(kA2), noise);
    play_clarinet(a, parse_part(kMelodyB, kBeats), at(kB), noise);
    play_clarinet(a, parse_part(kMelodyA, kBeats), at(kA3), noise);
    play_clarinet(a, parse_part(kOutroTune, kBeats), at(kOutro), noise);
    // Bells on the strong notes of the last A.
    for (const Note& n : parse_part(kMelodyA, kBeats))
        if (std::fmod(n.beat, 3.0) < 1e-9)
            a.play(glockenspiel(midi_hz(n.midi + 12), 0.4), at(kA3) + n.beat, 0.12f, -0.35f, 0.5f,
                   noise);
    return a.finish_track(Reverb::room(0.72, 0.5, 0.9), -1.0, 2.0);
}

}  // namespace snd
