#include <algorithm>
#include <cmath>

#include "tools/sounds/biquad.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/mastering.h"
#include "tools/sounds/noise.h"
#include "tools/sounds/reverb.h"

namespace snd {

namespace {

constexpr double kLength = 4.3;

// One pair of hands. Everyone claps at their own pace and pitch (cupped hands sound lower),
// starts a little apart and stops at their own time, which is what makes a crowd sound real.
void clapper(Signal& s, Noise& noise) {
    const double rate = noise.range(3.4, 5.2);  // claps per second
    const double centre = noise.range(900, 2600);
    const double q = noise.range(0.8, 1.6);
    const double tau = noise.range(0.004, 0.009);
    const double loudness = noise.range(0.5, 1.0);
    const float pan = static_cast<float>(noise.range(-0.85, 0.85));
    const double start = noise.range(0.0, 0.35);
    const double stop = noise.range(2.7, 4.1);
    for (double t = start; t < stop; t += (1.0 / rate) * noise.range(0.88, 1.12)) {
        std::vector<float> clap(frames_for(0.05));
        Biquad body(Biquad::Type::BandPass, centre * noise.range(0.93, 1.07), q);
        for (size_t i = 0; i < clap.size(); ++i) {
            const double u = static_cast<double>(i) / kRate;
            clap[i] = static_cast<float>(body.process(noise.white()) * fade_in(u, 0.0004) *
                                         decay(u, tau));
        }
        // Hands tire: the last half second of each clapper fades out.
        const double tired = std::clamp((stop - t) / 0.5, 0.0, 1.0);
        s.add(Signal::at(t), clap,
              static_cast<float>(2.2 * loudness * tired * noise.range(0.8, 1.2)), pan);
    }
}

// A voice going "woo!": a buzzing source through three vowel formants that move from "oo"
// to "ah" as the pitch rises and falls.
void cheer(Signal& s, double at, double base_hz, float pan, float gain, Noise& noise) {
    const double length = noise.range(0.6, 0.9);
    std::vector<float> v(frames_for(length));
    Biquad f1, f2, f3;
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        const double contour =
            1.0 + 0.45 * std::sin(std::numbers::pi * std::min(1.0, x * 1.4)) - 0.15 * x;
        const double hz = base_hz * contour * (1.0 + 0.02 * std::sin(kTwoPi * 5.5 * t));
        phase += hz / kRate;
        phase -= std::floor(phase);
        // Glottal pulse: a rounded saw, plus breath.
        const double source = (1.0 - 2.0 * phase) * 0.6 + 0.25 * noise.white();
        const double open = std::min(1.0, x * 2.5);  // "oo" -> "ah"
        if (i % 32 == 0) {
            f1.set(Biquad::Type::BandPass, 320 + 420 * open, 5);
            f2.set(Biquad::Type::BandPass, 800 + 300 * open, 8);
            f3.set(Biquad::Type::BandPass, 2300 + 150 * open, 10);
        }
        const auto src = static_cast<float>(source);
        const double voiced = f1.process(src) + 0.6 * f2.process(src) + 0.25 * f3.process(src);
        v[i] = static_cast<float>(voiced * fade_in(t, 0.06) *
                                  release_after(t, length * 0.6, length * 0.4));
    }
    s.add(Signal::at(at), v, gain, pan);
}

// A two-finger whistle: "wheet-wheeoo".
void whistle(Signal& s, double at, float pan, Noise& noise) {
    struct Part {
        double start, length, from, to;
    };
    const Part parts[] = {{0.0, 0.22, 2100, 2900}, {0.3, 0.42, 2300, 3000}};
    for (const Part& p : parts) {
        std::vector<float> v(frames_for(p.length));
        double phase = 0;
        Biquad breath(Biquad::Type::BandPass, 2800, 2);
        for (size_t i = 0; i < v.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double x = t / p.length;
            // Up, then a fall at the end of the second part.
            const double hz =
                p.from +
                (p.to - p.from) * std::sin(std::numbers::pi * 0.5 * std::min(1.0, x * 1.5)) -
                (x > 0.7 ? (x - 0.7) * 2000 : 0);
            phase += hz / kRate;
            const double tone = std::sin(kTwoPi * phase) + 0.15 * breath.process(noise.white());
            v[i] = static_cast<float>(tone * fade_in(t, 0.03) *
                                      release_after(t, p.length - 0.06, 0.06));
        }
        s.add(Signal::at(at + p.start), v, 0.09f, pan);
    }
}

}  // namespace

Signal applause() {
    Signal s(2, kLength);
    Noise noise(71);
    for (int i = 0; i < 40; ++i) clapper(s, noise);
    const double voices[][2] = {{0.25, 240}, {0.4, 310}, {0.7, 200}, {1.1, 280}, {1.6, 330}};
    for (const auto& v : voices)
        cheer(s, v[0], v[1], static_cast<float>(noise.range(-0.6, 0.6)),
              static_cast<float>(noise.range(0.5, 0.7)), noise);
    whistle(s, 0.55, 0.4f, noise);
    const Reverb::Def room = Reverb::room(0.7, 0.4, 0.3, 0.015);
    Reverb(room).apply(s);
    master(s, db_gain(-3.0), 60.0);
    tail_fade(s, 0.6);  // the last stragglers and the room
    return s;
}

}  // namespace snd
