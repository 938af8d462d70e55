#pragma once
#include <algorithm>
#include <cmath>

#include "tools/sounds/dsp.h"

namespace snd {

// First-order low-pass, 6 dB/octave. The cutoff may move (filter sweeps); the coefficient is
// only recomputed when it does, since exp() per sample dominated the generator's time.
struct OnePole {
    float state = 0.0f;
    double hz = -1.0;
    float a = 1.0f;
    float lowpass(float x, double cutoff) {
        if (cutoff != hz) {
            hz = cutoff;
            a = static_cast<float>(1.0 -
                                   std::exp(-kTwoPi * std::min(cutoff, kRate * 0.45) / kRate));
        }
        state += a * (x - state);
        return state;
    }
};

}  // namespace snd
