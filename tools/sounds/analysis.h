#pragma once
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

}  // namespace snd
