#include "engine/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace eng {

namespace {

constexpr int kZeroCrossings = 16;
constexpr int kTableSteps = 512;  // per zero crossing; linear interpolation in between
constexpr double kKaiserBeta = 8.6;

double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// sinc(x) * kaiser(x / kZeroCrossings) for x in [0, kZeroCrossings], sampled kTableSteps per unit.
const std::vector<float>& kernel_table() {
    static const std::vector<float> table = [] {
        std::vector<float> t(kZeroCrossings * kTableSteps + 2, 0.0f);
        const double norm = bessel_i0(kKaiserBeta);
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            double x = static_cast<double>(i) / kTableSteps;
            double r = x / kZeroCrossings;
            double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            double window = bessel_i0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
            t[i] = static_cast<float>(sinc * window);
        }
        return t;
    }();
    return table;
}

float kernel(const std::vector<float>& table, double x) {
    x = std::abs(x) * kTableSteps;
    if (x >= kZeroCrossings * kTableSteps) return 0.0f;
    auto i = static_cast<size_t>(x);
    float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

}  // namespace

std::vector<float> resample(const std::vector<float>& samples, int channels, int from_rate,
                            int to_rate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("resample: mono or stereo only");
    if (from_rate <= 0 || to_rate <= 0)
        throw std::invalid_argument("resample: rates must be positive");
    if (from_rate == to_rate || samples.empty()) return samples;
    const auto& table = kernel_table();
    const auto in_frames = static_cast<int64_t>(samples.size() / channels);
    const auto out_frames =
        static_cast<int64_t>(std::llround(static_cast<double>(in_frames) * to_rate / from_rate));
    // Output frame j sits at input position j * down / up: its whole part picks the input
    // frames, its fraction (one of `up` phases) the filter weights, which are worked out once
    // per phase instead of once per frame.
    const int64_t g = std::gcd(from_rate, to_rate);
    const int64_t up = to_rate / g, down = from_rate / g;
    const double cutoff = std::min(1.0, static_cast<double>(to_rate) / from_rate);
    const int half_width = static_cast<int>(std::ceil(kZeroCrossings / cutoff));
    const int taps = 2 * half_width + 1;
    // Weights are normalised over the whole kernel, taps past either end included, so a
    // constant signal stays constant and the ends fade as if the clip sat in silence.
    std::vector<float> bank(static_cast<size_t>(up) * taps);
    for (int64_t p = 0; p < up; ++p) {
        const double frac = static_cast<double>(p) / static_cast<double>(up);
        double total = 0.0;
        for (int k = 0; k < taps; ++k) {
            const float w = kernel(table, (static_cast<double>(k - half_width) - frac) * cutoff);
            bank[p * taps + k] = w;
            total += w;
        }
        for (int k = 0; k < taps; ++k)
            bank[p * taps + k] = static_cast<float>(bank[p * taps + k] / total);
    }

    std::vector<float> out(static_cast<size_t>(out_frames) * channels, 0.0f);
    for (int64_t j = 0; j < out_frames; ++j) {
        const int64_t center = j * down / up;
        const float* w = &bank[(j * down % up) * taps];
        const int64_t first = std::max<int64_t>(0, center - half_width);
        const int64_t last = std::min<int64_t>(in_frames - 1, center + half_width);
        float acc[2] = {0.0f, 0.0f};
        for (int64_t i = first; i <= last; ++i) {
            const float wi = w[i - center + half_width];
            for (int c = 0; c < channels; ++c) acc[c] += wi * samples[i * channels + c];
        }
        for (int c = 0; c < channels; ++c) out[j * channels + c] = acc[c];
    }
    return out;
}

}  // namespace eng
