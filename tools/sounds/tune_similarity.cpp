#include "tools/sounds/tune_similarity.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "tools/sounds/analysis.h"

namespace snd {

namespace {

constexpr size_t kWindow = 4096;  // 93 ms at 44.1 kHz: about 11 Hz a bin, enough above 100 Hz

// Less the frame's mean, so what counts is which pitch classes stand out, not the wash of drums
// and reverb under them all; then scaled to unit length.
ChromaFrame unit(std::array<double, 12> v) {
    double mean = 0;
    for (double x : v) mean += x / 12.0;
    double norm = 0;
    for (double& x : v) {
        x -= mean;
        norm += x * x;
    }
    ChromaFrame out;
    // A silent frame stands for no pitch: it is equally far (a cosine of 0) from any other.
    if (norm < 1e-18) {
        out.fill(0.0f);
        return out;
    }
    for (size_t i = 0; i < 12; ++i) out[i] = static_cast<float>(v[i] / std::sqrt(norm));
    return out;
}

}  // namespace

std::vector<ChromaFrame> chroma(const std::vector<float>& s, int channels, int rate,
                                double hop_seconds) {
    const size_t frames = s.size() / static_cast<size_t>(channels);
    const auto hop = static_cast<size_t>(hop_seconds * rate);
    // Which pitch class each bin of the window belongs to, -1 outside the melodic range.
    std::vector<int> pitch_class(kWindow / 2, -1);
    for (size_t k = 1; k < kWindow / 2; ++k) {
        const double hz = static_cast<double>(k) * rate / kWindow;
        if (hz < 100 || hz > 4000) continue;
        const long note = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
        pitch_class[k] = static_cast<int>(((note % 12) + 12) % 12);
    }
    std::vector<ChromaFrame> out;
    std::vector<std::complex<double>> buf(kWindow);
    for (size_t start = 0; start + kWindow <= frames; start += hop) {
        for (size_t i = 0; i < kWindow; ++i) {
            double m = 0;
            for (int c = 0; c < channels; ++c) m += s[(start + i) * channels + c];
            const double w =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kWindow);
            buf[i] = m * w / channels;
        }
        fft(buf);
        std::array<double, 12> bins{};
        for (size_t k = 1; k < kWindow / 2; ++k)
            if (pitch_class[k] >= 0) bins[pitch_class[k]] += std::abs(buf[k]);
        out.push_back(unit(bins));
    }
    return out;
}

TuneMatch compare_tunes(const std::vector<ChromaFrame>& a, const std::vector<ChromaFrame>& b) {
    const size_t n = a.size(), m = b.size();
    TuneMatch best{std::numeric_limits<double>::infinity(), 0};
    if (n < 2 || m < 2) return best;
    constexpr double kFar = std::numeric_limits<double>::infinity();
    std::vector<double> cost(n * m), total(n * m);
    for (int shift = 0; shift < 12; ++shift) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < m; ++j) {
                double dot = 0;
                for (size_t p = 0; p < 12; ++p) dot += a[i][p] * b[j][(p + 12 - shift) % 12];
                cost[i * m + j] = 1.0 - dot;
            }
        auto c = [&](size_t i, size_t j) { return cost[i * m + j]; };
        auto d = [&](size_t i, size_t j) { return total[i * m + j]; };
        // Steps of (1,1), (2,1) and (1,2): the local tempo stays within half and double.
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < m; ++j) {
                double v = kFar;
                if (i == 0 && j == 0) v = 2 * c(0, 0);
                if (i >= 1 && j >= 1) v = std::min(v, d(i - 1, j - 1) + 2 * c(i, j));
                if (i >= 2 && j >= 1) v = std::min(v, d(i - 2, j - 1) + 2 * c(i - 1, j) + c(i, j));
                if (i >= 1 && j >= 2) v = std::min(v, d(i - 1, j - 2) + 2 * c(i, j - 1) + c(i, j));
                total[i * m + j] = v;
            }
        // The weights of every path add up to n + m, so the total divides into a mean.
        const double mean = d(n - 1, m - 1) / static_cast<double>(n + m);
        if (mean < best.distance) best = {mean, shift};
    }
    return best;
}

}  // namespace snd
