#pragma once
#include <complex>
#include <cstddef>
#include <vector>

namespace snd {

// What a sound looks like in numbers, for listening without ears: levels, DC, clipping,
// where its energy sits in the spectrum and how noise-like it is.
struct SoundStats {
    double seconds = 0;
    double peak = 0;         // largest |sample|, 1 = full scale
    double rms = 0;          // over the whole sound, all channels
    double dc = 0;           // largest |mean| of a channel
    size_t clipped = 0;      // samples at or past +-0.999
    double centroid_hz = 0;  // spectral centre of mass, averaged over frames above -40 dBFS
    double flatness = 0;     // 0 for a pure tone .. about 0.6 for white noise, same frames
    double head_rms = 0;     // first 20 ms
    double tail_rms = 0;     // last 20 ms
    double seam_jump = 0;    // largest |last sample - first sample| of a channel (loop seam)
};

SoundStats analyse(const std::vector<float>& interleaved, int channels, int rate);

// Spectral centroid (Hz) of the part of the sound between `from` and `to` seconds.
double centroid_between(const std::vector<float>& interleaved, int channels, int rate, double from,
                        double to);

double to_db(double linear);

// In-place radix-2 FFT; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a);

// How sharp the join is where the sound's end runs into its start when it repeats: the largest
// second difference (sample to sample change of slope) within a millisecond either side of the
// join, over the 99th percentile of the same measure in the 20 ms around it. About 1 or less:
// the join is no sharper than the music running past it; a click, a jump in the wave, is tens
// or hundreds of times sharper.
double seam_sharpness(const std::vector<float>& interleaved, int channels, int rate);

}  // namespace snd
