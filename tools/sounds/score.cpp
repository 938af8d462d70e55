/*
 * Turns written music into numbers that can be scheduled. Melodies go through parse_part, which
 * looks up each pitch with note_number; chord progressions go through parse_changes, whose bars
 * chord_spans then lays out in beats. chord voices a single symbol and uses note_number for its
 * root and slash note. Malformed notes, bars that don't add up and unknown chords throw instead of
 * being skipped.
 */
#include "tools/sounds/score.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace snd {

// An octave is 12 numbers and C-1 is 0, so "Bb3" gives 12 * (3 + 1) + 11 - 1 = 58.
int note_number(const std::string& name) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    auto bad = [&] { return std::invalid_argument("not a note name: '" + name + "'"); };
    if (name.size() < 2 || !steps.count(name[0])) throw bad();
    int n = steps.at(name[0]);
    size_t i = 1;
    if (name[i] == '#')
        n += 1, ++i;
    else if (name[i] == 'b')
        n -= 1, ++i;
    // Rejects a name that ends at its accidental, such as "C#".
    if (i >= name.size()) throw bad();
    int octave;
    try {
        size_t used;
        octave = std::stoi(name.substr(i), &used);
        // Catches trailing characters, as in "C4x", where stoi would stop at the 4 and succeed.
        if (i + used != name.size()) throw bad();
    } catch (const std::logic_error&) {
        // Both stoi failures, no digits and out of range, are logic errors, so they end up as the
        // same message.
        throw bad();
    }
    return 12 * (octave + 1) + n;
}

std::vector<Note> parse_part(const std::string& text, double beats_per_bar) {
    std::vector<Note> notes;
    std::stringstream bars(text);
    std::string bar;
    int bar_index = 0;
    while (std::getline(bars, bar, '|')) {
        std::stringstream words(bar);
        std::string word;
        double at = 0;
        bool any = false;
        while (words >> word) {
            any = true;
            const auto colon = word.find(':');
            if (colon == std::string::npos)
                throw std::invalid_argument("bar " + std::to_string(bar_index + 1) + ": '" + word +
                                            "' has no length");
            const std::string pitch = word.substr(0, colon);
            const double length = std::stod(word.substr(colon + 1));
            if (pitch != "r") {
                Note n;
                n.beat = bar_index * beats_per_bar + at;
                n.beats = length;
                n.midi = note_number(pitch);
                notes.push_back(n);
            }
            // A rest adds no note but still moves the time on: in "E5:1 r:.5 G5:.5" the G5 starts
            // at beat 1.5.
            at += length;
        }
        // Skipping before the index goes up keeps a leading or trailing '|' from shifting later
        // bars.
        if (!any) continue;  // text around the bars
        // The tolerance absorbs rounding when lengths such as .1 are summed.
        if (std::abs(at - beats_per_bar) > 1e-9)
            throw std::invalid_argument("bar " + std::to_string(bar_index + 1) + " holds " +
                                        std::to_string(at) + " beats, not " +
                                        std::to_string(beats_per_bar) + ": " + bar);
        ++bar_index;
    }
    return notes;
}

Chord chord(const std::string& symbol, int low, int bass_low) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},     {"m6", {0, 3, 7, 9}},
        {"6", {0, 4, 7, 9}},     {"7sus", {0, 5, 7, 10}},   {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
        {"m7b5", {0, 3, 6, 10}},
    };
    std::string body = symbol, slash;
    if (auto at = symbol.find('/'); at != std::string::npos)
        body = symbol.substr(0, at), slash = symbol.substr(at + 1);
    // A second character of '#' or 'b' belongs to the root, so "Bbm6" splits into "Bb" and "m6".
    size_t root_len = body.size() > 1 && (body[1] == '#' || body[1] == 'b') ? 2 : 1;
    // The octave 0 is a dummy that completes the note name; the remainder leaves the pitch class,
    // 0 to 11.
    const int root = note_number(body.substr(0, root_len) + "0") % 12;
    auto q = qualities.find(body.substr(root_len));
    if (q == qualities.end()) throw std::invalid_argument("unknown chord: '" + symbol + "'");
    auto place = [](int pitch_class, int from) {
        // The remainder of a negative number is negative in C++, hence the added 12: class 9 from
        // 60 gives -3, then 9, so 69.
        return from + ((pitch_class - from) % 12 + 12) % 12;
    };
    Chord c;
    // Tones keep the order of the intervals, not of pitch: Am from 60 gives 69, 60, 64. A ninth
    // (14) folds into the same octave.
    for (int interval : q->second) c.tones.push_back(place((root + interval) % 12, low));
    const int bass_class = slash.empty() ? root : note_number(slash + "0") % 12;
    c.bass = place(bass_class, bass_low);
    return c;
}

std::vector<std::vector<std::string>> parse_changes(const std::string& text) {
    std::vector<std::vector<std::string>> bars;
    std::stringstream in(text);
    std::string bar;
    while (std::getline(in, bar, '|')) {
        std::stringstream words(bar);
        std::vector<std::string> symbols;
        std::string w;
        while (words >> w) symbols.push_back(w);
        // Empty pieces are dropped, so each bar returned has at least one chord.
        if (!symbols.empty()) bars.push_back(symbols);
    }
    return bars;
}

std::vector<ChordSpan> chord_spans(const std::vector<std::vector<std::string>>& bars,
                                   double beats_per_bar) {
    std::vector<ChordSpan> out;
    for (size_t b = 0; b < bars.size(); ++b) {
        // "G7sus G" in a 4-beat bar gives two spans of 2 beats, the second starting 2 beats into
        // the bar.
        const double span = beats_per_bar / static_cast<double>(bars[b].size());
        for (size_t k = 0; k < bars[b].size(); ++k)
            out.push_back({static_cast<int>(b),
                           static_cast<double>(b) * beats_per_bar + span * static_cast<double>(k),
                           span, bars[b][k]});
    }
    return out;
}

}  // namespace snd
