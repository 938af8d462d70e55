#pragma once
#include <array>
#include <vector>

namespace snd {

// Whether two pieces of music are the same tune, whatever key or tempo each is played in.
// A piece is reduced to its chroma: the share of each of the twelve pitch classes, frame by
// frame, so timbre and octave fall away. Two chroma sequences are then aligned by dynamic time
// warping, which lets one run up to twice as fast as the other, in each of the twelve
// transpositions; the best alignment's mean cosine distance is the answer (0..2): near 0 for one
// tune transposed or played faster, well above for different tunes.
using ChromaFrame = std::array<float, 12>;  // zero mean, unit length (or all 0); index 0 is C

std::vector<ChromaFrame> chroma(const std::vector<float>& interleaved, int channels, int rate,
                                double hop_seconds = 0.2);

struct TuneMatch {
    double distance = 0;  // mean of 1 - cos over the best alignment, 0..2
    int semitones = 0;    // transposition of b that matches a best: b + semitones ~ a
};
// Aligns the whole of both (start with start, end with end); the pieces' lengths may differ
// by up to a factor of two.
TuneMatch compare_tunes(const std::vector<ChromaFrame>& a, const std::vector<ChromaFrame>& b);

}  // namespace snd
