#include "engine/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
    const double step = static_cast<double>(from_rate) / to_rate;  // input frames per output frame
    const double cutoff = std::min(1.0, static_cast<double>(to_rate) / from_rate);
    const int half_width = static_cast<int>(std::ceil(kZeroCrossings / cutoff));

    std::vector<float> out(static_cast<size_t>(out_frames) * channels, 0.0f);
    std::vector<float> weights(2 * half_width + 1);
    float acc[2];
    for (int64_t j = 0; j < out_frames; ++j) {
        const double t = static_cast<double>(j) * step;
        const auto center = static_cast<int64_t>(std::floor(t));
        // Weights are normalised over the whole kernel, taps past either end included, so a
        // constant signal stays constant and the ends fade as if the clip sat in silence.
        double total = 0.0;
        for (int k = -half_width; k <= half_width; ++k) {
            float w = kernel(table, (static_cast<double>(center + k) - t) * cutoff);
            weights[k + half_width] = w;
            total += w;
        }
        const float scale = total != 0.0 ? static_cast<float>(1.0 / total) : 0.0f;
        acc[0] = acc[1] = 0.0f;
        const int64_t first = std::max<int64_t>(0, center - half_width);
        const int64_t last = std::min<int64_t>(in_frames - 1, center + half_width);
        for (int64_t i = first; i <= last; ++i) {
            float w = weights[i - center + half_width];
            for (int c = 0; c < channels; ++c) acc[c] += w * samples[i * channels + c];
        }
        for (int c = 0; c < channels; ++c) out[j * channels + c] = acc[c] * scale;
    }
    return out;
}

}  // namespace eng
