#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"
#include "tools/sounds/winds.h"

namespace snd {

namespace {

// An easy bossa nova in D minor: flute over electric piano, a two-feel bass and a rim clave.
constexpr double kBpm = 104;
constexpr Section kIntro{0, 4}, kA{4, 8}, kA2{12, 8}, kB{20, 8}, kA3{28, 8}, kOutro{36, 4};

const char* kChanges =
    "Dm7 | G7 | Dm7 | A7 |"                                       // intro: piano and rim
    "Dm7 | G7 | Cmaj7 | Fmaj7 | Bbmaj7 | Em7b5 A7 | Dm7 | A7 |"   // A
    "Dm7 | G7 | Cmaj7 | Fmaj7 | Bbmaj7 | Em7b5 A7 | Dm7 | Dm7 |"  // A, resolved
    "Gm7 | C7 | Fmaj7 | Bbmaj7 | Em7b5 | A7 | Dm7 | A7 |"         // B
    "Dm7 | G7 | Cmaj7 | Fmaj7 | Bbmaj7 | Em7b5 A7 | Dm7 | A7 |"   // A again
    "Bbmaj7 | A7 | Dm7 | A7";                                     // outro into the loop

const char* kMelodyA =
    "A4:1.5 D5:1 F5:1.5 | E5:1.5 D5:.5 B4:2 | r:.5 C5:.5 E5:1 G5:1.5 B5:.5 | A5:3 r:1 |"
    "r:.5 D5:.5 F5:1 A5:1.5 G5:.5 | G5:1 E5:1 C#5:2 | D5:1.5 A4:.5 F5:2 | E5:3 r:1";
const char* kMelodyA2 =
    "A4:1.5 D5:1 F5:1.5 | E5:1.5 D5:.5 B4:2 | r:.5 C5:.5 E5:1 G5:1.5 B5:.5 | A5:3 r:1 |"
    "r:.5 D5:.5 F5:1 A5:1.5 G5:.5 | G5:1 E5:1 C#5:1 E5:1 | D5:4 | r:4";
const char* kMelodyB =
    "Bb4:1 D5:1 F5:1.5 G5:.5 | E5:2 C5:2 | A5:1.5 G5:.5 F5:1 E5:1 | D5:3 r:1 |"
    "G5:1 Bb5:1 G5:1.5 E5:.5 | C#5:2 E5:1 G5:1 | F5:1.5 E5:.5 D5:1 A4:1 | C#5:3 r:1";

// The clave of the two-bar pattern, in beats: three hits, then two.
const double kClave[2][3] = {{0, 1.5, 3}, {1, 2.5, -1}};

// Electric piano on the clave's hits, the bass in two (root, the fifth before and on three).
void play_chord(Arrangement& a, const ChordSpan& c, Noise& noise) {
    const double spb = a.seconds_per_beat();
    const Chord ep = chord(c.symbol, 57);
    const double first_of_bar = c.start - c.bar * 4.0;
    for (double hit : kClave[c.bar % 2]) {
        if (hit < first_of_bar || hit >= first_of_bar + c.beats) continue;
        for (size_t t = 0; t < ep.tones.size(); ++t)
            a.play(e_piano(midi_hz(ep.tones[t]), 1.2 * spb, 0.42 + noise.range(-0.04, 0.04)),
                   c.bar * 4.0 + hit + 0.008 * static_cast<double>(t), 0.17f,
                   -0.3f + 0.2f * static_cast<float>(t), 0.35f, noise, 0.004);
    }
    const Chord low = chord(c.symbol, 55, 33);
    std::vector<std::pair<double, int>> line = {{0, low.bass}, {1.5, low.bass + 7}};
    if (c.beats >= 4) line.insert(line.end(), {{2, low.bass + 7}, {3.5, low.bass}});
    for (size_t i = 0; i < line.size(); ++i) {
        const double next = i + 1 < line.size() ? line[i + 1].first : c.beats;
        a.play(pluck_bass(midi_hz(line[i].second), (next - line[i].first) * spb * 0.9, 0.62),
               c.start + line[i].first, 0.38f, 0.0f, 0.05f, noise, 0.003);
    }
}

void play_drums(Arrangement& a, int bar, Noise& noise) {
    const double b0 = bar * 4.0;
    for (double hit : kClave[bar % 2])
        if (hit >= 0) a.play(side_stick(0.45, noise), b0 + hit, 0.26f, 0.2f, 0.25f, noise);
    if (kIntro.holds(bar)) return;
    for (int e = 0; e < 8; ++e)
        a.play(shaker((e % 2 ? 0.18 : 0.26) + noise.range(0, 0.03), noise), b0 + e * 0.5, 0.5f,
               -0.35f, 0.2f, noise);
    if (kOutro.holds(bar)) return;  // the outro floats back to the start without the kick
    for (double beat : {0.0, 1.5, 2.0, 3.5})
        a.play(kick(beat == 0.0 || beat == 2.0 ? 0.5 : 0.3, noise), b0 + beat, 0.35f, 0.0f, 0.05f,
               noise, 0.002);
}

void play_flute(Arrangement& a, const std::vector<Note>& part, double offset, Noise& noise) {
    for (const Note& n : part)
        a.play(flute(midi_hz(n.midi), n.beats * a.seconds_per_beat() * 0.92,
                     0.7 + noise.range(-0.05, 0.05), noise),
               offset + n.beat, 0.42f, 0.1f, 0.5f, noise, 0.01);
}

}  // namespace

Signal bossa_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kBpm, bars);
    Noise noise(1962);
    for (const ChordSpan& c : chord_spans(changes)) play_chord(a, c, noise);
    for (int bar = 0; bar < bars; ++bar) play_drums(a, bar, noise);
    play_flute(a, parse_part(kMelodyA), kA.first_bar * 4.0, noise);
    play_flute(a, parse_part(kMelodyA2), kA2.first_bar * 4.0, noise);
    play_flute(a, parse_part(kMelodyB), kB.first_bar * 4.0, noise);
    play_flute(a, parse_part(kMelodyA), kA3.first_bar * 4.0, noise);
    // Vibraphone answers the flute in the last A, an octave down, a beat late.
    for (const Note& n : parse_part(kMelodyA))
        if (n.beats >= 1.5)
            a.play(vibraphone(midi_hz(n.midi - 12), 1.0 * a.seconds_per_beat(), 0.5),
                   kA3.first_bar * 4.0 + n.beat + 1, 0.22f, -0.4f, 0.5f, noise);
    return a.finish_track(Reverb::room(0.8, 0.5, 1.0, 0.015), -2.5, 5.0);
}

}  // namespace snd
