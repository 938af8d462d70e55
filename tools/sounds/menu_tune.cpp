/*
 * Composes a 32-bar tune from chord and melody strings. The strings are parsed into timed events,
 * and each event is rendered as an instrument sound and placed by its beat in one Arrangement. The
 * sections tie the parts together: they set where each melody starts and which bars get fuller
 * chords and drums. The parts share one seeded Noise, so adding, removing or reordering calls
 * changes the variation in the sounds made after them.
 */
#include "tools/sounds/arrangement.h"
#include "tools/sounds/drums.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/music.h"
#include "tools/sounds/score.h"

namespace snd {

namespace {

constexpr double kBpm = 120;

// The number of bars here sets the length of the tune, and the lines must match the sections
// below: 4, 8, 8, 8 and 4 bars.
const char* kChanges =
    "C | G/B | Am | F |"                   // intro
    "C | G/B | Am | F | C | G | F | G |"   // A
    "F | G | Em | Am | Dm | Em | F | G |"  // B
    "C | G/B | Am | F | C | G | F | G |"   // A again, fuller
    "F | G | Am | G7sus G";                // turnaround into the loop

// Each bar has to add up to 4 beats or parse_part throws, and each melody needs 8 bars to fill its
// section.
const char* kMelodyA =
    "E5:1 G5:.5 E5:.5 D5:1 C5:1 | D5:1.5 B4:.5 G4:1 D5:.5 E5:.5 | C5:1 E5:.5 A5:1.5 G5:.5 E5:.5 |"
    "F5:1.5 E5:.5 C5:1.5 r:.5 | E5:1 G5:.5 C6:1 B5:.5 G5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 F5:1 |"
    "E5:1 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 | D5:2 B4:.5 C5:.5 D5:1";
const char* kMelodyB =
    "A5:1.5 G5:.5 F5:1 C5:1 | D5:1 G5:1 B5:2 | B5:1 G5:.5 E5:.5 G5:1 B5:1 | C6:2 B5:.5 A5:.5 E5:1 |"
    "F5:1.5 E5:.5 D5:1 A5:1 | G5:1.5 E5:.5 B4:1 E5:1 | A5:1 C6:1 A5:.5 F5:.5 A5:1 | G5:2 F5:.5 "
    "E5:.5 D5:1";
// Differs from kMelodyA only in the last bar, which steps down from G5 to D5.
const char* kMelodyA2 =
    "E5:1 G5:.5 E5:.5 D5:1 C5:1 | D5:1.5 B4:.5 G4:1 D5:.5 E5:.5 | C5:1 E5:.5 A5:1.5 G5:.5 E5:.5 |"
    "F5:1.5 E5:.5 C5:1.5 r:.5 | E5:1 G5:.5 C6:1 B5:.5 G5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 F5:1 |"
    "E5:1 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 | G5:2 F5:.5 E5:.5 D5:1";

// First bar, counted from 0, then the number of bars. The sections follow on without gaps, so
// changing one length means moving the later starts.
constexpr Section kIntro{0, 4}, kA{4, 8}, kB{12, 8}, kA2{20, 8}, kOutro{28, 4};

// Long marimba notes are rolled, as a player would, instead of dying away under the tune.
void play_marimba(Arrangement& a, const std::vector<Note>& part, double offset, Noise& noise) {
    for (const Note& n : part) {
        const double hz = midi_hz(n.midi);
        const double vel = 0.78 + noise.range(-0.06, 0.06);
        a.play(marimba(hz, n.beats * a.seconds_per_beat(), vel, noise), offset + n.beat, 0.65f,
               0.15f, 0.35f, noise);
        a.play(pluck_lead(hz, n.beats * a.seconds_per_beat() * 0.9, vel), offset + n.beat, 0.34f,
               -0.1f, 0.45f, noise, 0.002);
        if (n.beats < 1.5) continue;
        // A 2-beat note is struck again every quarter beat from 0.25 to 1.75, more softly than at
        // first; stopping 0.2 beats short keeps a stroke off the start of the next note.
        for (double r = 0.25; r < n.beats - 0.2; r += 0.25)
            a.play(marimba(hz, 0.2, 0.42 + noise.range(-0.05, 0.05), noise), offset + n.beat + r,
                   0.65f, 0.15f, 0.35f, noise, 0.006);
    }
}

// Electric piano, a bouncy comp (softer in the intro and the turnaround); a pad under the
// second half; the bass: root, push, fifth, octave, back to the root.
void play_chord(Arrangement& a, const ChordSpan& c, Noise& noise) {
    const double spb = a.seconds_per_beat();
    const Chord ep = chord(c.symbol, 60);
    const Chord low = chord(c.symbol, 55, 36);
    struct Hit {
        double beat, hold, vel;
    };
    std::vector<Hit> comp = {{0, 1.3, 0.6}, {1.5, 0.4, 0.45}};
    // A 2-beat chord keeps just the first two hits, as these later ones would sound over the chord
    // that follows.
    if (c.beats >= 4) comp.insert(comp.end(), {{2.5, 0.9, 0.5}, {3.5, 0.4, 0.42}});
    const double soft = kIntro.holds(c.bar) || kOutro.holds(c.bar) ? 0.85 : 1.0;
    // Each tone starts 0.006 beats after the one before, about 3 ms at this tempo, so the chord is
    // lightly strummed.
    for (const Hit& h : comp)
        for (size_t t = 0; t < ep.tones.size(); ++t)
            a.play(e_piano(midi_hz(ep.tones[t]), h.hold * spb,
                           h.vel * soft + noise.range(-0.04, 0.04)),
                   c.start + h.beat + 0.006 * static_cast<double>(t), 0.2f, -0.25f + 0.15f * t,
                   0.25f, noise, 0.003);
    if (kB.holds(c.bar) || kA2.holds(c.bar))
        for (int tone : low.tones)
            for (float pan : {-0.6f, 0.6f})
                a.play(pad(midi_hz(tone), c.beats * spb - 0.2, 0.5, pan < 0 ? 7 : 9), c.start,
                       0.05f, pan, 0.5f, noise, 0);
    // The line is built on the chord's bass note, so G/B starts from B (47), not from G.
    const int root = low.bass, fifth = low.bass + 7;
    std::vector<std::pair<double, int>> line = {{0, root}, {1.5, fifth}};
    if (c.beats >= 4) line = {{0, root}, {1.5, root}, {2, fifth}, {3, root + 12}, {3.5, root}};
    for (size_t i = 0; i < line.size(); ++i) {
        // A note is held for 85% of the gap to the next one, and the last for 85% of what is left
        // of the chord: the root at 3.5 in a 4-beat chord has half a beat, so about 0.21 s.
        const double next = i + 1 < line.size() ? line[i + 1].first : c.beats;
        const double hold = (next - line[i].first) * spb * 0.85;
        a.play(pluck_bass(midi_hz(line[i].second), hold, 0.85 + noise.range(-0.05, 0.05)),
               c.start + line[i].first, 0.5f, 0.0f, 0.05f, noise, 0.002);
    }
}

// Shaker sixteenths throughout; kick, snare and hats in the body of the tune, lighter around
// it; a short snare run into each new section.
void play_drums(Arrangement& a, int bar, Noise& noise) {
    const double b0 = bar * 4.0;
    const bool full = kA.holds(bar) || kB.holds(bar) || kA2.holds(bar);
    for (int s = 0; s < 16; ++s) {
        const double accent = s % 4 == 0 ? 1.0 : s % 2 == 0 ? 0.75 : 0.5;
        a.play(shaker(0.28 * accent + noise.range(0, 0.04), noise), b0 + s * 0.25, 0.55f, 0.35f,
               0.2f, noise);
    }
    a.play(kick(0.9, noise), b0, 0.55f, 0.0f, 0.05f, noise, 0.001);
    if (full) a.play(kick(0.75, noise), b0 + 2, 0.55f, 0.0f, 0.05f, noise, 0.001);
    // The B section starts at bar 12, so this extra kick falls in its second, fourth, sixth and
    // eighth bars.
    if (kB.holds(bar) && bar % 2 == 1)
        a.play(kick(0.6, noise), b0 + 2.5, 0.55f, 0.0f, 0.05f, noise, 0.001);
    if (full)
        for (double beat : {1.0, 3.0})
            a.play(snare(0.55, noise), b0 + beat, 0.3f, 0.05f, 0.3f, noise, 0.002);
    for (int e = 0; e < 8; ++e)
        a.play(closed_hat((e % 2 ? 0.35 : 0.55) * (full ? 1.0 : 0.6), noise), b0 + e * 0.5, 0.35f,
               -0.3f, 0.1f, noise);
    // The run fills the last beat of bars 11, 19 and 27, rising from 0.3 to 0.6; its first stroke
    // joins the regular snare there.
    for (const Section& s : {kA, kB, kA2})
        if (bar == s.first_bar + s.bars - 1)
            for (int k = 0; k < 4; ++k)
                a.play(snare(0.3 + 0.1 * k, noise), b0 + 3 + k * 0.25, 0.3f, 0.05f, 0.3f, noise);
}

}  // namespace

Signal menu_tune() {
    const auto changes = parse_changes(kChanges);
    const int bars = static_cast<int>(changes.size());
    Arrangement a(kBpm, bars);
    Noise noise(2024);
    for (const ChordSpan& c : chord_spans(changes)) play_chord(a, c, noise);
    for (int bar = 0; bar < bars; ++bar) play_drums(a, bar, noise);

    // A part counts beats from its own start, so the section's first beat is the offset: bar 4
    // puts the first melody at beat 16.
    play_marimba(a, parse_part(kMelodyA), kA.first_bar * 4.0, noise);
    play_marimba(a, parse_part(kMelodyB), kB.first_bar * 4.0, noise);
    play_marimba(a, parse_part(kMelodyA2), kA2.first_bar * 4.0, noise);

    // Glockenspiel sparkle: chord tones two octaves up in the last A and the turnaround.
    for (int bar = kA2.first_bar; bar < bars; ++bar) {
        const Chord c = chord(changes[bar].front(), 79);
        const double pattern[] = {0, 1.5, 3};
        // Adding the bar number rotates the tones: over C in bar 20 the notes are 79, 84 and 88,
        // and in the next bar the starting index moves on by one.
        for (size_t i = 0; i < 3; ++i)
            a.play(glockenspiel(midi_hz(c.tones[(i + bar) % c.tones.size()]),
                                0.5 + noise.range(-0.05, 0.05)),
                   bar * 4.0 + pattern[i], 0.16f, -0.4f, 0.5f, noise);
    }
    return a.finish_track(Reverb::room(0.75, 0.45, 1.0), -2.0, 6.0);
}

}  // namespace snd
