#pragma once
#include <cmath>
#include <numbers>

#include "tools/sounds/signal.h"

namespace snd {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double db_gain(double db) {
    return std::pow(10.0, db / 20.0);
}
// exp(-t / tau): the decay of a struck or plucked thing.
inline double decay(double t, double tau) {
    return std::exp(-t / tau);
}
// 0 -> 1 over `attack` seconds with a raised-cosine shape, so no onset clicks.
inline double fade_in(double t, double attack) {
    if (t >= attack) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}
// 1 while t < end, then a smooth fall to 0 over `release` seconds.
inline double release_after(double t, double end, double release) {
    if (t <= end) return 1.0;
    return 1.0 - fade_in(t - end, release);
}
// Sound length in frames.
inline size_t frames_for(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

}  // namespace snd
