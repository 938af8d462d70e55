#pragma once
#include <cmath>

#include "tools/sounds/dsp.h"

namespace snd {

// amplitude * exp(-t / tau) * sin(2 pi hz t), sample by sample, by a two-pole recursion: no
// sin() or exp() per sample. The ringing modes of every struck thing are made of these.
struct DampedSine {
    DampedSine(double hz, double tau, double amplitude) {
        const double w = kTwoPi * hz / kRate;
        const double r = std::exp(-1.0 / (tau * kRate));
        a1 = 2.0 * r * std::cos(w);
        a2 = r * r;
        y1 = 0.0;
        y2 = -amplitude * std::sin(w) / r;
    }
    double next() {
        const double y = a1 * y1 - a2 * y2;
        y2 = y1;
        y1 = y;
        return y2;  // the value for this sample: y[n], starting at y[0] = 0
    }
    double a1, a2, y1, y2;
};

// exp(-t / tau) sample by sample.
struct Decay {
    explicit Decay(double tau) : k(std::exp(-1.0 / (tau * kRate))) {}
    double next() {
        const double v = value;
        value *= k;
        return v;
    }
    double k, value = 1.0;
};

}  // namespace snd
