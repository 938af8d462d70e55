#pragma once

#include <cstdint>

namespace eng {

// Seeded pseudo-random numbers that give the same sequence for the same seed on every platform
// and compiler: a PCG32 generator (O'Neill, pcg-random.org, XSH RR 64/32) with our own integer
// and float mappings, so replays and recorded automation runs reproduce exactly.
//
// Changing the generator or a mapping changes every seeded sequence; the tests pin a few values
// so that such a change is a deliberate one.
class Random {
public:
    explicit Random(uint64_t seed = 1) { this->seed(seed); }

    // Restarts the sequence; seed(s) gives the same numbers as a fresh Random(s).
    void seed(uint64_t seed);

    // Uniform in [min, max_exclusive): min can come out, max_exclusive never does.
    // Returns min when max_exclusive <= min (consumes no number then). Unbiased over any span
    // up to the full int range.
    int range_int(int min, int max_exclusive);

    // Uniform between min and max with both bounds possible. The bounds may be given in
    // either order; the result is never outside them.
    float range_float(float min, float max);

    // Uniform in [0, 1], both ends included, in steps of 2^-24.
    float value();

    // The raw generator output, uniform over all 32-bit values.
    uint32_t next_u32();

private:
    uint64_t state_ = 0;
};

}  // namespace eng
