#pragma once
#include <string>
#include <vector>

namespace snd {

// A note of a written part: when (in beats from the start of the part), how long, which pitch
// (MIDI number, 60 = middle C) and how hard.
struct Note {
    double beat = 0;
    double beats = 1;
    int midi = 60;
    double velocity = 0.8;
};

// Reads a part written as "E5:1 G5:.5 r:.5 C#5:2 | ..." (pitch:length in beats, r for a rest,
// bars separated by '|'). Every bar must add up to `beats_per_bar`; a slip in the writing
// throws std::invalid_argument naming the bar, so a wrong melody never reaches the files.
std::vector<Note> parse_part(const std::string& text, double beats_per_bar = 4);

// "C4" -> 60, "Bb3" -> 58, "F#5" -> 78. Throws std::invalid_argument on anything else.
int note_number(const std::string& name);

// A chord symbol ("C", "Am", "G/B", "Fmaj7", "Bbm6", "C7sus") voiced closely with every tone
// in [low, low + 12), plus its bass note (the root, or the note after the slash) an octave or
// two below, in [bass_low, bass_low + 12).
struct Chord {
    std::vector<int> tones;
    int bass = 0;
};
Chord chord(const std::string& symbol, int low = 55, int bass_low = 36);
// Chords written "C | G/B | Am F" -> one list per bar (two symbols share a bar equally).
std::vector<std::vector<std::string>> parse_changes(const std::string& text);

// A chord of the changes laid out in time: its bar, its first beat from the start, its
// length in beats.
struct ChordSpan {
    int bar = 0;
    double start = 0;
    double beats = 0;
    std::string symbol;
};
std::vector<ChordSpan> chord_spans(const std::vector<std::vector<std::string>>& bars,
                                   double beats_per_bar = 4);

// A stretch of a tune in bars (intro, verse, bridge...), for parts that play only in some.
struct Section {
    int first_bar = 0, bars = 0;
    bool holds(int bar) const { return bar >= first_bar && bar < first_bar + bars; }
    int end() const { return first_bar + bars; }
};

}  // namespace snd
