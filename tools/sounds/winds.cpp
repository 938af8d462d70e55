/*
 * Renders single wind and bellows notes one sample at a time. Each renderer sizes its buffer for
 * hold, release and 10 ms more, then for every sample builds a raw waveform, filters it and scales
 * it by an envelope and the velocity. Oscillators and filters are local to a call and carry state
 * between samples, so samples must be computed in order; the flute also draws on the caller's
 * noise source.
 */
#include "tools/sounds/winds.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/biquad.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/one_pole.h"
#include "tools/sounds/saw_oscillator.h"

namespace snd {

namespace {

// Vibrato depth (as a fraction of the pitch) that fades in after `delay` seconds.
double vibrato(double t, double delay, double depth, double rate_hz) {
    // Zero until `delay` and full 0.4 s later: with a delay of 0.3, half the depth is reached at t
    // = 0.5.
    const double grown = std::clamp((t - delay) / 0.4, 0.0, 1.0);
    return depth * grown * std::sin(kTwoPi * rate_hz * t);
}

}  // namespace

std::vector<float> flute(double hz, double hold, double velocity, Noise& noise) {
    const double release = 0.12;
    std::vector<float> out(frames_for(hold + release + 0.01));
    Biquad breath(Biquad::Type::BandPass, std::min(hz * 2.0, 9000.0), 1.5);
    Biquad chiff(Biquad::Type::BandPass, std::min(hz * 3.0, 12000.0), 2.0);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase is accumulated in cycles, not taken as hz * t, so the changing vibrato bends the
        // pitch without making the wave jump. Wrapping at 1 leaves no step because the overtones
        // are whole multiples.
        phase += hz * (1.0 + vibrato(t, 0.3, 0.006, 5.0)) / kRate;
        if (phase >= 1.0) phase -= 1.0;
        const double tone = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase) +
                            0.05 * std::sin(3 * kTwoPi * phase);
        const float n = noise.white();
        const double air = 0.05 * breath.process(n) + 0.3 * decay(t, 0.03) * chiff.process(n);
        const double env = fade_in(t, 0.05) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * (0.6 * tone + air));
    }
    return out;
}

std::vector<float> clarinet(double hz, double hold, double velocity) {
    const double release = 0.08;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator a, b;
    b.phase = 0.5;  // a saw minus a half-period-shifted saw is a square: odd harmonics only
    OnePole f1, f2;
    // Louder notes are brighter: at 440 Hz the cutoff is 1760 Hz for velocity 0.5 and 2420 Hz for
    // 1.
    const double cutoff = std::min(hz * (2.5 + 3.0 * velocity), 7000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hz * (1.0 + vibrato(t, 0.45, 0.004, 4.6));
        // Both saws need the same frequency, or their half-period offset would drift and even
        // harmonics would appear.
        const double square = 0.5 * (a.next(f) - b.next(f));
        const double tone = f2.lowpass(f1.lowpass(static_cast<float>(square), cutoff), cutoff);
        const double env = fade_in(t, 0.025) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * tone);
    }
    return out;
}

std::vector<float> accordion(double hz, double hold, double velocity) {
    const double release = 0.06;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator a, b;
    b.phase = 0.37;
    // Six cents sharp, a ratio of about 1.0035: at 440 Hz the two reeds beat about 1.5 times a
    // second.
    const double wet = std::pow(2.0, 6.0 / 1200.0);
    OnePole f1;
    Biquad nasal(Biquad::Type::Peak, 1500, 1.0, 6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double raw = 0.5 * (a.next(hz) + b.next(hz * wet));
        const double tone = nasal.process(f1.lowpass(static_cast<float>(raw), 3200));
        const double env =
            fade_in(t, 0.03) * (0.85 + 0.15 * decay(t, 0.08)) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * tone);
    }
    return out;
}

}  // namespace snd
