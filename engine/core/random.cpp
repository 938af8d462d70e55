#include "engine/core/random.h"

#include <algorithm>

namespace eng {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's stream selector; fixed because callers only choose the seed.
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void Random::seed(uint64_t seed) {
    // The reference pcg32 seeding: step once from zero, add the seed, step again, so that
    // nearby seeds do not start with nearby outputs.
    state_ = 0;
    next_u32();
    state_ += seed;
    next_u32();
}

uint32_t Random::next_u32() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

int Random::range_int(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Fits: the widest span, INT_MAX - INT_MIN, is 2^32 - 1.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max_exclusive) - min);
    // Reject the low 2^32 mod span outputs so every residue is equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = next_u32();
    while (r < threshold) r = next_u32();
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::value() {
    // 24 bits fill a float mantissa; dividing by 2^24 - 1 (exact in float, as is the
    // numerator) makes both 0 and 1 reachable, and IEEE division rounds the same everywhere.
    return static_cast<float>(next_u32() >> 8u) / 16777215.0f;
}

float Random::range_float(float min, float max) {
    const float t = value();
    if (t == 1.0f) return max;
    // Double keeps max - min from overflowing for far-apart bounds. Separate statements keep
    // compilers that contract within an expression (clang's default, also on Android) from
    // fusing the multiply-add, which would change results between platforms.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double offset = span * static_cast<double>(t);
    const double sum = static_cast<double>(min) + offset;
    const auto result = static_cast<float>(sum);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace eng
