#pragma once
#include "tools/sounds/dsp.h"

namespace snd {

// Band-limited sawtooth (polyBLEP): bright like an analogue saw without the aliasing whistle
// of a naive one at high notes.
struct SawOscillator {
    double phase = 0.0;  // 0..1
    float next(double hz) {
        const double dt = hz / kRate;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double v = 2.0 * phase - 1.0;
        if (phase < dt) {
            const double t = phase / dt;
            v -= t + t - t * t - 1.0;
        } else if (phase > 1.0 - dt) {
            const double t = (phase - 1.0) / dt;
            v -= t * t + t + t + 1.0;
        }
        return static_cast<float>(v);
    }
};

}  // namespace snd
