#include <algorithm>

#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"

namespace snd {

namespace {

// A sunny calypso in Bb: steel pan tune, ukulele strums, a bouncing bass, congas.
constexpr double kBpm = 116;
constexpr Section kIntro{0, 4}, kA{4, 8}, kA2{12, 8}, kB{20, 8}, kA3{28, 8}, kOutro{36, 4};

const char* kChanges =
    "Bb | F | Bb | F7 |"                       // intro: ukulele, bass, congas
    "Bb | Eb | F7 | Bb | Bb | Eb | F7 | Bb |"  // A
    "Bb | Eb | F7 | Bb | Bb | Eb | F7 | Bb |"  // A, new ending
    "Eb | Bb | F7 | Bb | Eb | Bb | C7 | F7 |"  // B
    "Bb | Eb | F7 | Bb | Bb | Eb | F7 | Bb |"  // A again
    "Eb | F7 | Bb | F7";                       // outro into the loop

const char* kMelodyA =
    "D5:.5 F5:.5 r:.5 F5:1 D5:.5 Bb4:1 | G5:.5 Bb5:.5 r:.5 G5:1 Eb5:.5 C5:1 |"
    "A4:.5 C5:.5 Eb5:.5 F5:1 Eb5:.5 C5:1 | D5:2 Bb4:1 r:1 |"
    "D5:.5 F5:.5 r:.5 Bb5:1 A5:.5 G5:1 | G5:.5 Eb5:.5 r:.5 C6:1 Bb5:.5 G5:1 |"
    "F5:.5 Eb5:.5 C5:.5 A4:1 C5:.5 Eb5:1 | D5:3 r:1";
const char* kMelodyA2 =
    "D5:.5 F5:.5 r:.5 F5:1 D5:.5 Bb4:1 | G5:.5 Bb5:.5 r:.5 G5:1 Eb5:.5 C5:1 |"
    "A4:.5 C5:.5 Eb5:.5 F5:1 Eb5:.5 C5:1 | D5:2 Bb4:1 r:1 |"
    "D5:.5 F5:.5 r:.5 Bb5:1 A5:.5 G5:1 | G5:.5 Eb5:.5 r:.5 C6:1 Bb5:.5 G5:1 |"
    "F5:.5 Eb5:.5 C5:.5 A4:1 C5:.5 F5:1 | Bb5:2 F5:1 D5:1";
const char* kMelodyB =
    "G5:1 Bb5:1 G5:.5 Eb5:1.5 | F5:1 D5:1 Bb4:2 | C5:.5 Eb5:.5 A5:.5 F5:1 Eb5:.5 C5:1 |"
    "D5:1.5 F5:.5 Bb5:2 | G5:1 Bb5:1 C6:.5 Bb5:1.5 | F5:1 D5:1 F5:2 |"
    "E5:.5 G5:.5 Bb5:.5 C6:1 Bb5:.5 G5:1 | A5:2 F5:1 Eb5:1";
const char* kOutroFill =
    "Eb5:.5 G5:.5 Bb5:1 G5:1 Eb5:1 | F5:.5 A5:.5 C6:1 A5:1 F5:1 | D5:1 F5:1 Bb5:1 F5:1 |"
    "A5:1 C6:1 Eb5:1 C5:1";

// Two steps down the scale of Bb (a note outside it steps from the scale tone below it).
int third_below(int midi) {
    auto in_scale = [](int m) {
        const int pc = (m % 12 + 12) % 12;
        return pc == 10 || pc == 0 || pc == 2 || pc == 3 || pc == 5 || pc == 7 || pc == 9;
    };
    int m = midi;
    for (int steps = 0; steps < 2;)
        if (in_scale(--m)) ++steps;
    return m;
}

// Pan players roll a long note rather than let it die: sixteenths, softer than the stroke.
void play_pan(Arrangement& a, const std::vector<Note>& part, double offset, float gain,
              Noise& noise) {
    for (const Note& n : part) {
        const double hz = midi_hz(n.midi);
        a.play(steel_pan(hz, std::min(n.beats, 1.0) * a.seconds_per_beat(),
                         0.75 + noise.range(-0.06, 0.06)),
               offset + n.beat, gain, 0.2f, 0.4f, noise);
        if (n.beats < 1.5) continue;
        for (double r = 0.25; r < n.beats - 0.2; r += 0.25)
            a.play(steel_pan(hz, 0.2, 0.38 + noise.range(-0.05, 0.05)), offset + n.beat + r, gain,
                   0.2f, 0.4f, noise, 0.005);
    }
}

// Ukulele: down on the beats, up on the offbeats that push; the bass bounces root, fifth,
// root, third, fifth.
void play_chord(Arrangement& a, const ChordSpan& c, Noise& noise) {
    const double spb = a.seconds_per_beat();
    const Chord uke = chord(c.symbol, 64);
    const struct {
        double beat;
        bool down;
    } strums[] = {{0, true}, {1, true}, {1.5, false}, {2.5, false}, {3, true}, {3.5, false}};
    for (const auto& s : strums) {
        if (s.beat >= c.beats) continue;
        const double vel = (s.down ? 0.5 : 0.36) + noise.range(-0.04, 0.04);
        for (size_t k = 0; k < uke.tones.size(); ++k) {
            const size_t t = s.down ? k : uke.tones.size() - 1 - k;
            a.play(nylon_guitar(midi_hz(uke.tones[t]), 0.35 * spb, vel, noise),
                   c.start + s.beat + 0.01 * static_cast<double>(k), 0.2f, -0.3f, 0.25f, noise,
                   0.003);
        }
    }
    const Chord low = chord(c.symbol, 55, 34);
    const int third = low.tones[1] - low.tones[0];
    const std::pair<double, int> line[] = {{0, 0}, {1, 7},  {1.5, 12}, {2.5, third + 12},
                                           {3, 7}, {3.5, 0}};
    for (const auto& [beat, step] : line)
        a.play(pluck_bass(midi_hz(low.bass + step), 0.42 * spb, 0.7 + noise.range(-0.05, 0.05)),
               c.start + beat, 0.5f, 0.0f, 0.05f, noise, 0.002);
}

// Congas in a tumbling pattern and a shaker throughout; a tambourine on the backbeat and a soft
// kick on one and three in the body of the tune, so the outro eases into the intro.
void play_drums(Arrangement& a, int bar, Noise& noise) {
    const double b0 = bar * 4.0;
    const struct {
        double beat;
        bool high;
        double vel;
    } congas[] = {{0.5, true, 0.4},  {1, true, 0.55}, {1.75, false, 0.4},
                  {2.5, true, 0.45}, {3, false, 0.6}, {3.5, false, 0.45}};
    for (const auto& c : congas)
        a.play(conga(c.high, c.vel + noise.range(-0.04, 0.04), noise), b0 + c.beat, 0.42f,
               c.high ? 0.35f : -0.2f, 0.25f, noise);
    for (int e = 0; e < 8; ++e)
        a.play(shaker(e % 2 ? 0.22 : 0.14, noise), b0 + e * 0.5, 0.45f, -0.4f, 0.15f, noise);
    if (kIntro.holds(bar) || kOutro.holds(bar)) return;
    for (double beat : {1.0, 3.0})
        a.play(tambourine(0.45, noise), b0 + beat, 0.32f, 0.4f, 0.25f, noise);
    for (double beat : {0.0, 2.0})
        a.play(kick(0.6, noise), b0 + beat, 0.5f, 0.0f, 0.05f, noise, 0.001);
}

}  // namespace

Signal calypso_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kBpm, bars, 0.54);
    Noise noise(1956);
    for (const ChordSpan& c : chord_spans(changes)) play_chord(a, c, noise);
    for (int bar = 0; bar < bars; ++bar) play_drums(a, bar, noise);
    play_pan(a, parse_part(kMelodyA), kA.first_bar * 4.0, 0.5f, noise);
    play_pan(a, parse_part(kMelodyA2), kA2.first_bar * 4.0, 0.5f, noise);
    play_pan(a, parse_part(kMelodyB), kB.first_bar * 4.0, 0.5f, noise);
    play_pan(a, parse_part(kMelodyA), kA3.first_bar * 4.0, 0.5f, noise);
    play_pan(a, parse_part(kOutroFill), kOutro.first_bar * 4.0, 0.36f, noise);
    // A second pan a third below in the last A, as a band would thicken the tune.
    for (const Note& n : parse_part(kMelodyA))
        a.play(steel_pan(midi_hz(third_below(n.midi)),
                         std::min(n.beats, 1.0) * a.seconds_per_beat(), 0.5),
               kA3.first_bar * 4.0 + n.beat, 0.22f, -0.35f, 0.4f, noise);
    return a.finish_track(Reverb::room(0.7, 0.45, 0.8), -1.5, 3.0);
}

}  // namespace snd
