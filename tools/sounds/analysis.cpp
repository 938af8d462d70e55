/*
 * Measures interleaved float audio: level, clipping, offset, brightness, noisiness and how well
 * the end joins the start when looped. Level and offset figures read the interleaved samples
 * directly, while spectral ones first fold the channels to mono and then average windowed FFT
 * frames. The seam measure compares the waveform's bends at the loop point with those nearby. No
 * state is kept between calls, so the functions can be called in any order.
 */
#include "tools/sounds/analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace snd {

namespace {

// Must stay a power of two, since fft() splits the data in halves down to single values.
constexpr size_t kFft = 2048;

// Averages each frame's channels, so opposite signals cancel. The division drops an incomplete
// last frame.
std::vector<double> mono(const std::vector<float>& s, int channels) {
    std::vector<double> m(s.size() / channels);
    for (size_t f = 0; f < m.size(); ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += s[f * channels + c];
        m[f] = sum / channels;
    }
    return m;
}

struct Spectral {
    double centroid = 0, flatness = 0;
};

// Averages over Hann-windowed frames whose level is above -40 dBFS.
Spectral spectral(const std::vector<double>& m, int rate, size_t from, size_t to) {
    Spectral total;
    int frames = 0;
    std::vector<std::complex<double>> buf(kFft);
    // Frames overlap by half, so sound faded by one window's edge counts fully in the next. A
    // range shorter than kFft gives no frame and leaves both results at zero.
    for (size_t start = from; start + kFft <= to; start += kFft / 2) {
        double energy = 0;
        for (size_t i = 0; i < kFft; ++i) energy += m[start + i] * m[start + i];
        if (std::sqrt(energy / kFft) < 0.01) continue;
        for (size_t i = 0; i < kFft; ++i) {
            const double w =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFft);
            buf[i] = m[start + i] * w;
        }
        fft(buf);
        double weighted = 0, sum = 0, log_sum = 0;
        size_t bins = 0;
        for (size_t k = 1; k < kFft / 2; ++k) {
            const double hz = static_cast<double>(k) * rate / kFft;
            if (hz < 40 || hz > 16000) continue;
            // The tiny addend keeps the logarithm finite and the sum above zero for an empty bin.
            const double p = std::norm(buf[k]) + 1e-12;
            weighted += hz * p;
            sum += p;
            log_sum += std::log(p);
            ++bins;
        }
        total.centroid += weighted / sum;
        // Geometric mean over arithmetic mean of the bin powers: 1 when all are equal, near 0 when
        // one tone dominates.
        total.flatness +=
            std::exp(log_sum / static_cast<double>(bins)) / (sum / static_cast<double>(bins));
        ++frames;
    }
    if (frames > 0) total.centroid /= frames, total.flatness /= frames;
    return total;
}

// Bounds count samples, not frames; an empty range gives 0.
double rms_of(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

}  // namespace

// In-place, unscaled forward transform; the length must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders by reversed index bits, with j counting in mirror image of i: for 8 values, 1 swaps
    // with 4 and 3 with 6. Testing i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double to_db(double linear) {
    // The floor turns silence into -240 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

SoundStats analyse(const std::vector<float>& s, int channels, int rate) {
    SoundStats st;
    const size_t frames = s.size() / channels;
    st.seconds = static_cast<double>(frames) / rate;
    for (float x : s) {
        st.peak = std::max(st.peak, static_cast<double>(std::abs(x)));
        st.clipped += std::abs(x) >= 0.999f;
    }
    st.rms = rms_of(s, 0, s.size());
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t f = 0; f < frames; ++f) sum += s[f * channels + c];
        // Keeps the worst channel, so opposite offsets cannot cancel out.
        st.dc = std::max(st.dc, std::abs(sum / static_cast<double>(frames)));
        st.seam_jump = std::max(
            st.seam_jump, static_cast<double>(std::abs(s[(frames - 1) * channels + c] - s[c])));
    }
    // 20 ms in samples: 882 frames at 44100 Hz, 1764 samples in stereo. The cap lets head and tail
    // overlap in a very short sound.
    const size_t edge = std::min(frames, static_cast<size_t>(rate / 50)) * channels;
    st.head_rms = rms_of(s, 0, edge);
    st.tail_rms = rms_of(s, s.size() - edge, s.size());
    const auto m = mono(s, channels);
    const Spectral sp = spectral(m, rate, 0, m.size());
    st.centroid_hz = sp.centroid;
    st.flatness = sp.flatness;
    return st;
}

double centroid_between(const std::vector<float>& s, int channels, int rate, double from,
                        double to) {
    const auto m = mono(s, channels);
    const auto a = std::min(m.size(), static_cast<size_t>(from * rate));
    const auto b = std::min(m.size(), static_cast<size_t>(to * rate));
    return spectral(m, rate, a, b).centroid;
}

double seam_sharpness(const std::vector<float>& s, int channels, int rate) {
    const auto n = static_cast<int64_t>(s.size() / static_cast<size_t>(channels));
    const int64_t near = rate / 1000, around = rate / 50;  // 1 ms, 20 ms
    if (n < 2 * around) return 0.0;
    // Frame f of the sound repeated: wraps past the end to the start.
    auto at = [&](int64_t f, int c) {
        // The second modulo brings negative frames into range: f = -1 gives the last frame.
        return static_cast<double>(s[static_cast<size_t>(((f % n) + n) % n) * channels + c]);
    };
    // Second difference: zero on a straight line, large at a click or kink.
    auto bend = [&](int64_t f, int c) {
        return std::abs(at(f, c) - 2 * at(f - 1, c) + at(f - 2, c));
    };
    double seam = 0;
    std::vector<double> others;
    for (int c = 0; c < channels; ++c)
        for (int64_t f = -around; f <= around; ++f) {
            // A bend reaches back two frames, so those at 0 and 1 straddle the seam; the extra
            // frame centres the window on them.
            if (f >= -near && f <= near + 1)
                seam = std::max(seam, bend(f, c));
            else
                others.push_back(bend(f, c));
        }
    // Takes the 99th percentile, so a few sharp bends nearby don't mask the seam: of 1675 values,
    // the 16 largest are passed over.
    const size_t rank = others.size() - 1 - others.size() / 100;
    std::nth_element(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(rank),
                     others.end());
    return seam / std::max(others[rank], 1e-9);
}

}  // namespace snd
