#pragma once
#include <cstdint>

namespace snd {

// Seeded white noise and random choices (xorshift64*), so every run writes the same files.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [0, 1).
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1): white noise.
    float white() { return static_cast<float>(2.0 * uniform() - 1.0); }

private:
    uint64_t state_;
};

}  // namespace snd
