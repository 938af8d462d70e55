/*
 * Synthesises one percussion hit per call as a single-channel buffer of fixed length, starting
 * from silent filters and fresh oscillators, so hits share no state but the caller's Noise. That
 * generator advances with each sample rendered, so the order of calls affects how each hit sounds.
 * Snare, side stick, conga and woodblock are parameter sets for skin_and_shell, which lays ringing
 * tones over noise_hit; the shaker uses noise_hit alone. The others run their own sample loops
 * because they need a pitch sweep, metallic partials or a special envelope. Velocity is a plain
 * linear gain and is not clamped.
 */
#include "tools/sounds/drums.h"

#include <cmath>
#include <initializer_list>

#include "tools/sounds/biquad.h"
#include "tools/sounds/damped_sine.h"
#include "tools/sounds/dsp.h"

namespace snd {

namespace {

// Filtered noise under an envelope given as attack and decay times.
std::vector<float> noise_hit(double seconds, Biquad filter, double attack, double tau,
                             Noise& noise) {
    std::vector<float> out(frames_for(seconds));
    // Decay steps once per next() call, so it must be called exactly once per sample to keep its
    // time constant in seconds. It runs during the attack too: with the shaker's 12 ms attack and
    // 30 ms tau it has already dropped to exp(-0.4), about 0.67, when the attack ends.
    Decay fall(tau);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] =
            static_cast<float>(fade_in(t, attack) * fall.next() * filter.process(noise.white()));
    }
    return out;
}

// Field order matters, as callers fill this by position: frequency in Hz, decay time in seconds,
// then level before velocity is applied.
struct Tone {
    double hz, tau, amplitude;
};

// A drum hit: filtered noise (the snares, the stick) over the shell's ringing tones.
std::vector<float> skin_and_shell(double seconds, Biquad filter, double attack, double tau,
                                  double noise_mix, std::initializer_list<Tone> tones,
                                  double velocity, Noise& noise) {
    auto out = noise_hit(seconds, filter, attack, tau, noise);
    std::vector<DampedSine> shell;
    for (const Tone& t : tones) shell.emplace_back(t.hz, t.tau, t.amplitude);
    for (size_t i = 0; i < out.size(); ++i) {
        double ring = 0;
        for (auto& d : shell) ring += d.next();
        const double t = static_cast<double>(i) / kRate;
        // The noise already carries the attack from noise_hit, so the fade goes on the ring alone;
        // fading the sum would apply it to the noise twice.
        out[i] = static_cast<float>(velocity * (noise_mix * out[i] + ring * fade_in(t, attack)));
    }
    return out;
}

// A cluster of square waves at clashing ratios, the classic way to make a cymbal's shimmer.
struct Metal {
    explicit Metal(double base) {
        static const double ratios[] = {1.0, 1.483, 1.8, 2.546, 2.63, 3.897};
        // Steps are in cycles per sample and must stay below 1, because next() wraps a phase by
        // subtracting 1 just once.
        for (int k = 0; k < 6; ++k) step[k] = base * ratios[k] / kRate;
    }
    double next() {
        double v = 0;
        for (int k = 0; k < 6; ++k) {
            phase[k] += step[k];
            if (phase[k] >= 1.0) phase[k] -= 1.0;
            v += phase[k] < 0.5 ? 1.0 : -1.0;
        }
        return v / 6.0;
    }
    double step[6], phase[6] = {};
};

// Half metal shimmer, half noise: the cheap way to a jingle.
double metal_or_noise(Metal& metal, Noise& noise) {
    return metal.next() + noise.white();
}

}  // namespace

std::vector<float> kick(double velocity, Noise& noise) {
    std::vector<float> out(frames_for(0.45));
    double phase = 0;
    Biquad click(Biquad::Type::LowPass, 3000, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase is accumulated because the pitch moves: as the decay term goes from 1 to 0, the
        // frequency falls from 131 Hz to 46 Hz.
        phase += (46.0 + 85.0 * decay(t, 0.032)) / kRate;
        const double body = std::sin(kTwoPi * phase) * decay(t, 0.2) * fade_in(t, 0.001);
        const double knock = 0.18 * click.process(noise.white()) * decay(t, 0.002);
        // The release runs from 0.38 s to 0.44 s, inside the 0.45 s buffer, so the body's long
        // decay is not cut off with a click.
        out[i] = static_cast<float>(velocity * (body + knock) * release_after(t, 0.38, 0.06));
    }
    return out;
}

std::vector<float> snare(double velocity, Noise& noise) {
    // The noise (85 ms) outlasts both shell tones (50 and 30 ms), leaving a rattle as the tail.
    return skin_and_shell(0.35, Biquad(Biquad::Type::BandPass, 2300, 0.6), 0.0008, 0.085, 0.7,
                          {{185, 0.05, 0.55}, {330, 0.03, 0.3}}, velocity, noise);
}

std::vector<float> side_stick(double velocity, Noise& noise) {
    // Here the noise is gone first (6 ms) and the tones ring on, the reverse of the snare.
    return skin_and_shell(0.12, Biquad(Biquad::Type::BandPass, 2600, 1.0), 0.0003, 0.006, 0.8,
                          {{1750, 0.011, 0.6}, {520, 0.024, 0.4}}, velocity, noise);
}

std::vector<float> closed_hat(double velocity, Noise& noise) {
    std::vector<float> out(frames_for(0.12));
    // Noise and metal need a filter each, since a Biquad carries the history of its own input.
    Biquad hp(Biquad::Type::HighPass, 7200, 0.8), hp2(Biquad::Type::HighPass, 6000, 0.7);
    Metal metal(410);
    Decay fall(0.022);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v =
            hp.process(noise.white()) * 0.7 + hp2.process(static_cast<float>(metal.next())) * 0.5;
        out[i] = static_cast<float>(velocity * v * fade_in(t, 0.0005) * fall.next());
    }
    return out;
}

std::vector<float> shaker(double velocity, Noise& noise) {
    auto out = noise_hit(0.14, Biquad(Biquad::Type::BandPass, 5600, 1.1), 0.012, 0.03, noise);
    for (auto& s : out) s *= static_cast<float>(velocity);
    return out;
}

std::vector<float> brush(double velocity, Noise& noise) {
    std::vector<float> out(frames_for(0.32));
    Biquad bp(Biquad::Type::BandPass, 3400, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises and falls like a stroke across the head rather than a strike.
        const double stroke = std::pow(std::sin(std::numbers::pi * std::min(1.0, t / 0.3)), 2.0);
        // The tap starts at 2.5 against a stroke that peaks at 1 halfway through, at 0.15 s, so
        // the touch of the brush is heard before the sweep.
        const double tap = 2.5 * decay(t, 0.01);
        out[i] = static_cast<float>(velocity * (stroke + tap) * 0.5 * bp.process(noise.white()));
    }
    return out;
}

std::vector<float> ride(double velocity, Noise& noise) {
    std::vector<float> out(frames_for(0.9));
    Biquad hp(Biquad::Type::HighPass, 5200, 0.7), air(Biquad::Type::HighPass, 8000, 0.7);
    Metal metal(620);
    DampedSine bell1(3150, 0.3, 0.35), bell2(4630, 0.2, 0.2);
    // The noise fades about twice as fast as the metal, so the ride's tail is mostly shimmer and
    // bell.
    Decay wash_fall(0.25), air_fall(0.12);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double bell = bell1.next() + bell2.next();
        const double wash = hp.process(static_cast<float>(metal.next())) * 0.5 * wash_fall.next() +
                            air.process(noise.white()) * 0.3 * air_fall.next();
        out[i] = static_cast<float>(velocity * (bell + wash) * fade_in(t, 0.0005));
    }
    return out;
}

std::vector<float> conga(bool high, double velocity, Noise& noise) {
    const double hz = high ? 330 : 220;
    // The overtone follows the drum's pitch, about 502 Hz over 330 or 334 Hz over 220, and dies
    // well before the fundamental.
    return skin_and_shell(0.5, Biquad(Biquad::Type::BandPass, 1800, 0.8), 0.0008, 0.008, 0.25,
                          {{hz, 0.16, 0.8}, {hz * 1.52, 0.06, 0.2}}, velocity, noise);
}

std::vector<float> tambourine(double velocity, Noise& noise) {
    std::vector<float> out(frames_for(0.3));
    Biquad hp(Biquad::Type::HighPass, 6500, 0.7);
    // The highest square wave runs at 980 * 3.897, about 3819 Hz, below the 6500 Hz high-pass, so
    // what comes through is mainly harmonics.
    Metal jingles(980);
    Decay fall(0.07);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The jingles clatter against each other: a rough, quickly repeating flutter.
        const double clatter = 0.6 + 0.4 * std::sin(kTwoPi * 38.0 * t);
        const double v = hp.process(static_cast<float>(0.5 * metal_or_noise(jingles, noise)));
        out[i] = static_cast<float>(velocity * v * clatter * fade_in(t, 0.001) * fall.next());
    }
    return out;
}

std::vector<float> woodblock(double velocity, Noise& noise) {
    return skin_and_shell(0.15, Biquad(Biquad::Type::BandPass, 2000, 1.5), 0.0003, 0.003, 0.3,
                          {{880, 0.035, 0.7}, {1950, 0.015, 0.25}}, velocity, noise);
}

}  // namespace snd
