#include "tools/sounds/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/arrangement.h"
#include "tools/sounds/biquad.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/instruments.h"
#include "tools/sounds/mastering.h"
#include "tools/sounds/noise.h"
#include "tools/sounds/one_pole.h"
#include "tools/sounds/reverb.h"

namespace snd {

namespace {

struct Mode {
    double hz, amplitude, tau;
};

// An impact on a hard object: a burst of filtered noise for the contact and the object's
// ringing modes, added at `at` seconds. `detune` shifts every mode by that factor.
void impact(Signal& s, double at, double gain, const std::vector<Mode>& modes, double click_hz,
            double click_tau, Noise& noise, double detune = 1.0) {
    double longest = click_tau;
    for (const Mode& m : modes) longest = std::max(longest, m.tau);
    std::vector<float> out(frames_for(longest * 8));
    Biquad click(Biquad::Type::HighPass, click_hz, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = click.process(noise.white()) * decay(t, click_tau);
        for (const Mode& m : modes)
            v += m.amplitude * decay(t, m.tau) * std::sin(kTwoPi * m.hz * detune * t);
        out[i] = static_cast<float>(v * fade_in(t, 0.0002));
    }
    s.add(Signal::at(at), out, static_cast<float>(gain));
}

void finish(Signal& s, double peak_db, const Reverb::Def* room = nullptr, double fade = 0.05) {
    if (room) Reverb(*room).apply(s);
    master(s, db_gain(peak_db), 40.0);
    tail_fade(s, fade);
}

}  // namespace

Signal ball_hit() {
    Signal s(1, 0.45);
    Noise noise(11);
    // Steel face on a hard ball: bright modes that die in milliseconds, a lower "tock" from the
    // ball, and a hint of the club's shaft ringing on.
    impact(s, 0.0, 1.0,
           {{2380, 0.55, 0.016},
            {3710, 0.4, 0.009},
            {5230, 0.25, 0.005},
            {7900, 0.12, 0.0025},
            {1260, 0.35, 0.022},
            {610, 0.18, 0.03},
            {182, 0.16, 0.014}},
           1500, 0.0007, noise);
    impact(s, 0.0, 0.05, {{2950, 0.5, 0.12}, {4420, 0.3, 0.08}}, 9000, 0.0001, noise);
    const Reverb::Def room = Reverb::room(0.35, 0.5, 0.35, 0.006);
    finish(s, -1.0, &room, 0.08);
    return s;
}

Signal ball_bounce() {
    Signal s(1, 0.3);
    Noise noise(23);
    // A hard ball on a thick wooden rail: a dull contact, the plank's low hollow modes dying in
    // a few hundredths of a second, a little of the ball's own brightness on top. The game plays
    // it louder for a harder knock.
    impact(s, 0.0, 1.0,
           {{410, 0.6, 0.028},
            {655, 0.45, 0.02},
            {1130, 0.3, 0.012},
            {1720, 0.16, 0.007},
            {2900, 0.08, 0.004},
            {190, 0.25, 0.018}},
           900, 0.0012, noise);
    const Reverb::Def room = Reverb::room(0.25, 0.5, 0.3, 0.004);
    finish(s, -1.5, &room, 0.06);
    return s;
}

Signal ball_in_hole() {
    Signal s(1, 1.2);
    Noise noise(23);
    const std::vector<Mode> cup = {
        {640, 0.45, 0.045}, {1180, 0.32, 0.03}, {2310, 0.2, 0.016}, {3400, 0.12, 0.008}};
    // Over the lip: a light knock as the ball drops past the rim.
    impact(s, 0.0, 0.25, {{1900, 0.3, 0.012}, {3100, 0.2, 0.006}}, 2500, 0.0008, noise);
    // The thunk on the bottom of the cup: a low body sinking in pitch under the cup's ring.
    {
        std::vector<float> thunk(frames_for(0.35));
        double phase = 0;
        for (size_t i = 0; i < thunk.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (105 + 60 * decay(t, 0.02)) / kRate;
            thunk[i] =
                static_cast<float>(std::sin(kTwoPi * phase) * decay(t, 0.06) * fade_in(t, 0.0005));
        }
        s.add(Signal::at(0.075), thunk, 0.9f);
        impact(s, 0.075, 0.75, cup, 1800, 0.0012, noise);
    }
    // Bounces: each sooner and softer than the last, as a ball loses energy.
    double at = 0.075, gap = 0.12, gain = 0.62;
    for (int k = 0; k < 7; ++k) {
        at += gap;
        impact(s, at, gain, cup, 2200, 0.0008, noise, noise.range(0.97, 1.03));
        gap *= 0.66;
        gain *= 0.7;
    }
    // The rattle: the ball skitters round the bottom, quick small ticks dying away.
    for (double t = at + 0.02; t < at + 0.55; t += noise.range(0.018, 0.045)) {
        const double fade = 1.0 - (t - at) / 0.55;
        impact(s, t, 0.16 * fade * noise.range(0.5, 1.0), {{noise.range(2600, 3800), 0.4, 0.004}},
               3000, 0.0006, noise);
    }
    // Heard from inside a tube: a short comb gives the cup its hollow colour.
    {
        const size_t delay = frames_for(0.0023);
        std::vector<float>& v = s.left();
        for (size_t i = delay; i < v.size(); ++i) v[i] += 0.35f * v[i - delay];
    }
    const Reverb::Def room = Reverb::room(0.4, 0.5, 0.25);
    finish(s, -1.5, &room, 0.15);
    return s;
}

Signal ball_fall() {
    Signal s(1, 1.35);
    Noise noise(37);
    const double fall = 0.95;
    // The whoosh: noise through a band-pass sweeping down, swelling as the ball drops away.
    {
        std::vector<float> whoosh(frames_for(fall + 0.1));
        Biquad bp1, bp2;  // two in a row: a narrower band, so the sweep is heard as a pitch
        for (size_t i = 0; i < whoosh.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            if (i % 16 == 0) {
                const double hz = 2200 * std::pow(260.0 / 2200.0, std::min(1.0, t / fall));
                bp1.set(Biquad::Type::BandPass, hz, 3.0);
                bp2.set(Biquad::Type::BandPass, hz, 3.0);
            }
            const double env = fade_in(t, 0.18) * release_after(t, fall - 0.25, 0.3);
            whoosh[i] = static_cast<float>(env * bp2.process(bp1.process(noise.white())));
        }
        s.add(0, whoosh, 2.2f);
    }
    // The falling whistle: a tone gliding down two and a half octaves with a little vibrato.
    {
        std::vector<float> tone(frames_for(fall));
        double phase = 0;
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz =
                1150 * std::pow(200.0 / 1150.0, t / fall) * (1 + 0.015 * std::sin(kTwoPi * 6 * t));
            phase += hz / kRate;
            const double v = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase);
            tone[i] =
                static_cast<float>(v * fade_in(t, 0.03) * release_after(t, fall - 0.12, 0.12));
        }
        s.add(0, tone, 0.32f);
    }
    // The landing: a rising "bloop" over a soft low thud and a splash of noise.
    {
        std::vector<float> plop(frames_for(0.45));
        double phase = 0;
        Biquad splash(Biquad::Type::HighPass, 2500, 0.7);
        for (size_t i = 0; i < plop.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (190 + 420 * (1 - decay(t, 0.018))) / kRate;
            const double bloop = std::sin(kTwoPi * phase) * decay(t, 0.045);
            const double thud = std::sin(kTwoPi * 85 * t) * decay(t, 0.07);
            const double spray = splash.process(noise.white()) * decay(t, 0.02) * 0.35;
            plop[i] = static_cast<float>((0.8 * bloop + 0.7 * thud + spray) * fade_in(t, 0.0008));
        }
        s.add(Signal::at(fall), plop, 0.95f);
    }
    const Reverb::Def room = Reverb::room(0.5, 0.4, 0.25);
    finish(s, -1.5, &room, 0.12);
    return s;
}

Signal button_click() {
    Signal s(1, 0.09);
    Noise noise(41);
    // A small plastic key: a bright tick with a rounded "pop" that sinks slightly in pitch.
    std::vector<float> pop(frames_for(0.06));
    double phase = 0;
    for (size_t i = 0; i < pop.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (1650 + 250 * decay(t, 0.004)) / kRate;
        pop[i] =
            static_cast<float>(std::sin(kTwoPi * phase) * decay(t, 0.009) * fade_in(t, 0.0004));
    }
    s.add(0, pop, 0.7f);
    impact(s, 0.0, 0.5, {{3500, 0.35, 0.004}, {620, 0.3, 0.011}}, 3000, 0.0005, noise);
    finish(s, -3.0, nullptr, 0.02);
    return s;
}

Signal level_failed() {
    // "Wah, wah, wah, waaah": three short falling steps and a long sagging note, with the
    // same line an octave down, quieter, for weight. Eight beats at 120: four seconds.
    Arrangement a(120, 1, 0.5, 8, false);
    Noise noise(53);
    struct Step {
        double beat, beats;
        int midi;
        double droop;
    };
    const Step line[] = {
        {0, 0.85, 67, 0.15}, {1, 0.85, 66, 0.15}, {2, 0.85, 65, 0.15}, {3, 3.4, 64, 1.2}};
    for (const Step& st : line) {
        const double hold = st.beats * a.seconds_per_beat();
        a.play(muted_brass(midi_hz(st.midi), hold, 0.9, st.droop), st.beat, 0.6f, 0.1f, 0.4f, noise,
               0.0);
        a.play(muted_brass(midi_hz(st.midi - 12), hold, 0.7, st.droop), st.beat, 0.35f, -0.15f,
               0.4f, noise, 0.0);
    }
    const Reverb::Def room = Reverb::room(0.6, 0.4, 1.0);
    Signal s = a.finish(room, db_gain(-3.0));
    tail_fade(s, 0.4);
    return s;
}

}  // namespace snd
