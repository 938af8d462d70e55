/*
 * Synthesises one note per call into a new mono buffer, whose length is worked out first from the
 * hold, the release and, for ringing sounds, the decay time. Bars, bells and pans go through one
 * routine that sums dying sines, and some then get a burst of noise mixed into their start. The
 * other voices run their own sample loop: phase modulation, filtered saws or a circulating delay
 * line. Oscillators, filters and envelopes are local and carry state from sample to sample, so
 * they must be stepped in order, once per sample. Only the caller's Noise outlives a call.
 */
#include "tools/sounds/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/biquad.h"
#include "tools/sounds/damped_sine.h"
#include "tools/sounds/dsp.h"
#include "tools/sounds/one_pole.h"
#include "tools/sounds/saw_oscillator.h"

namespace snd {

namespace {

// `ratio` multiplies the note's frequency. `tau` is in seconds as heard at 440 Hz, since struck()
// rescales it for other pitches.
struct Partial {
    double ratio, amplitude, tau;
};

// Struck bar: a sum of decaying partials; higher notes ring shorter, as real bars do.
std::vector<float> struck(double hz, double hold, double velocity,
                          const std::vector<Partial>& partials, double damp_release,
                          double tremolo_hz, double tremolo_depth) {
    // The scale is 1 at 440 Hz. At 880 Hz it is about 0.76, so a partial with tau 0.55 dies with
    // tau 0.42.
    const double scale = std::pow(440.0 / hz, 0.4);
    double longest = 0;
    std::vector<DampedSine> modes;
    for (const auto& p : partials) {
        longest = std::max(longest, p.tau * scale);
        // Partials close to or above half the sample rate are left out, because they would fold
        // back as false lower tones.
        if (hz * p.ratio > kRate * 0.45) continue;
        // Harder hits bring out the upper partials more than the fundamental.
        const double bright = p.ratio > 1.5 ? 0.4 + 0.6 * velocity : 1.0;
        modes.emplace_back(hz * p.ratio, p.tau * scale, p.amplitude * bright);
    }
    // Ends at whichever comes first: four releases past the hold, or seven time constants of the
    // longest partial, where exp(-7) leaves about 0.1% of its level. A long hold therefore doesn't
    // lengthen a note that has already died.
    const double length = std::min(hold + damp_release * 4, longest * 7.0) + 0.01;
    std::vector<float> out(frames_for(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (auto& m : modes) v += m.next();
        double env = fade_in(t, 0.0008) * release_after(t, hold, damp_release);
        // The tremolo only lowers the gain: it starts at 1 and dips to 1 - depth half a cycle
        // later, so a depth of 0.22 swings between 1 and 0.78.
        if (tremolo_depth > 0)
            env *= 1.0 - tremolo_depth * (0.5 - 0.5 * std::cos(kTwoPi * tremolo_hz * t));
        out[i] = static_cast<float>(velocity * env * v);
    }
    return out;
}

// The noise of what strikes or plucks, over the first `seconds` of a note: filtered noise that
// dies away with `tau`.
void add_contact(std::vector<float>& out, Biquad filter, double seconds, double tau, double level,
                 Noise& noise) {
    // The bound on out.size() protects notes shorter than the burst. The burst stops dead at
    // `seconds`, so keep that at several times `tau`: 0.006 against 0.0015 is four time constants,
    // down to about 2%.
    for (size_t i = 0; i < std::min<size_t>(out.size(), frames_for(seconds)); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(level * decay(t, tau) * filter.process(noise.white()));
    }
}

}  // namespace

std::vector<float> e_piano(double hz, double hold, double velocity) {
    const double tau = 1.6 * std::pow(261.6 / hz, 0.35);
    const double release = 0.18;
    std::vector<float> out(frames_for(hold + release + 0.02));
    Decay body_env(tau), bark(0.35), ping(0.04), tine_env(0.25);
    // The huge time constant keeps both sines at practically full level for the whole note; the
    // separate envelopes do the fading.
    DampedSine carrier(hz, 1e9, 1.0), tine_mod(14.0 * hz, 1e9, 1.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double modulator = carrier.next();
        const double tine_modulator = tine_mod.next();
        // The bark of the attack: the modulation index starts high and settles.
        const double index = velocity * (2.2 * bark.next() + 0.9);
        // At velocity 1 the index falls from 3.1 towards 0.9. Softer notes scale it down, so they
        // are purer as well as quieter.
        const double body = std::sin(kTwoPi * phase + index * modulator);
        const double tine =
            std::sin(kTwoPi * phase + 0.9 * velocity * ping.next() * tine_modulator);
        phase += hz / kRate;
        // Phase counts cycles, so dropping a whole one leaves the sine unchanged and keeps the
        // number small.
        if (phase >= 1.0) phase -= 1.0;
        const double env = fade_in(t, 0.002) * body_env.next() * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * (0.8 * body + 0.4 * tine * tine_env.next()));
    }
    return out;
}

std::vector<float> marimba(double hz, double hold, double velocity, Noise& noise) {
    auto out = struck(hz, hold, velocity,
                      {{1.0, 1.0, 0.55}, {3.93, 0.28, 0.16}, {9.38, 0.08, 0.05}}, 0.12, 0, 0);
    // The mallet's knock: a few milliseconds of low-passed noise.
    add_contact(out, Biquad(Biquad::Type::LowPass, 2500, 0.7), 0.006, 0.0015, 0.12 * velocity,
                noise);
    return out;
}

std::vector<float> vibraphone(double hz, double hold, double velocity) {
    return struck(hz, hold, velocity, {{1.0, 1.0, 2.4}, {4.0, 0.16, 0.5}, {10.0, 0.04, 0.12}}, 0.35,
                  5.2, 0.22);
}

// Takes no hold time: the damper always falls at 1.2 seconds and has silenced the bell by 1.5.
std::vector<float> glockenspiel(double hz, double velocity) {
    return struck(hz, 1.2, velocity,
                  {{1.0, 1.0, 1.1}, {2.76, 0.45, 0.4}, {5.4, 0.2, 0.18}, {8.93, 0.08, 0.08}}, 0.3,
                  0, 0);
}

std::vector<float> kalimba(double hz, double hold, double velocity, Noise& noise) {
    auto out = struck(hz, hold, velocity, {{1.0, 1.0, 0.9}, {5.9, 0.22, 0.07}, {12.6, 0.05, 0.02}},
                      0.2, 0, 0);
    add_contact(out, Biquad(Biquad::Type::BandPass, 1400, 1.2), 0.01, 0.002, 0.1 * velocity, noise);
    return out;
}

std::vector<float> steel_pan(double hz, double hold, double velocity) {
    auto out =
        struck(hz, hold, velocity,
               {{1.0, 1.0, 0.7}, {2.0, 0.5, 0.4}, {3.0, 0.22, 0.2}, {4.02, 0.08, 0.1}}, 0.15, 0, 0);
    // The rubber mallet: the note swells in over a few milliseconds instead of ticking.
    for (size_t i = 0; i < std::min<size_t>(out.size(), frames_for(0.006)); ++i)
        out[i] *= static_cast<float>(fade_in(static_cast<double>(i) / kRate, 0.006));
    return out;
}

std::vector<float> pluck_bass(double hz, double hold, double velocity) {
    const double release = 0.08;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator saw;
    OnePole f1, f2;
    Decay fall(0.5);
    double phase = 0, cutoff = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += hz / kRate;
        const double sub = std::sin(kTwoPi * phase);
        // Runs at sample 0, before the filter first needs it, then every 32 samples. At velocity
        // 0.7 the cutoff starts at 1090 Hz and sinks towards 180.
        if (i % 32 == 0) cutoff = 180.0 + 1300.0 * velocity * decay(t, 0.07);
        const double tone = f2.lowpass(f1.lowpass(saw.next(hz), cutoff), cutoff);
        const double env =
            fade_in(t, 0.003) * (0.35 + 0.65 * fall.next()) * release_after(t, hold, release);
        const double v = 0.75 * sub + 0.6 * tone;
        // tanh rounds off the peaks where sine and saw add up; dividing by tanh(1.3) maps an input
        // of 1 back to 1.
        out[i] = static_cast<float>(velocity * env * std::tanh(1.3 * v) / std::tanh(1.3));
    }
    return out;
}

std::vector<float> nylon_guitar(double hz, double hold, double velocity, Noise& noise) {
    const double period = static_cast<double>(kRate) / hz;
    // The loop's averaging filter delays by half a sample; the allpass takes up the fraction.
    const auto whole = static_cast<size_t>(period - 0.5);
    // For a period of 100.8 samples, `whole` is 100 and `fraction` 0.3, giving an allpass
    // coefficient of 0.7 / 1.3, about 0.54. Line, allpass and averager then add up to 100 + 0.3 +
    // 0.5. The pitch must leave `whole` at least 1, since the loop takes remainders by it.
    const double fraction = period - 0.5 - static_cast<double>(whole);
    const double ap = (1.0 - fraction) / (1.0 + fraction);
    const double t60 = std::clamp(3.2 * std::pow(196.0 / hz, 0.5), 0.8, 5.0);
    // Gain per trip round the loop, chosen so that t60 * hz trips multiply to 0.001, which is -60
    // dB. At 196 Hz, t60 is 3.2 seconds: 627 trips at about 0.989 each.
    const double loss = std::pow(10.0, -3.0 / (t60 * hz));
    std::vector<float> line(whole);
    // A soft pluck: low-passed noise, shaped by where along the string it was plucked.
    OnePole soften;
    for (auto& s : line) s = soften.lowpass(noise.white(), 3000 + 4000 * velocity);
    const size_t pluck_at = std::max<size_t>(1, whole / 7);
    std::vector<float> shaped(whole);
    // Writes to a second buffer so that each sample subtracts an unshaped one. Adding `whole`
    // first keeps the unsigned index from wrapping below zero: with 100 samples and an offset of
    // 14, sample 5 reads sample 91.
    for (size_t i = 0; i < whole; ++i)
        shaped[i] = line[i] - 0.6f * line[(i + whole - pluck_at) % whole];
    line = shaped;

    const double release = 0.12;
    std::vector<float> out(frames_for(std::min(hold + release, t60 * 1.2) + 0.01));
    size_t pos = 0;
    float last = 0.0f, ap_state_in = 0.0f, ap_state_out = 0.0f;
    Biquad body1(Biquad::Type::Peak, 110, 1.2, 5), body2(Biquad::Type::Peak, 220, 1.5, 3);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float y = line[pos];
        const float avg = 0.5f * (y + last);
        last = y;
        // First-order allpass for the fractional part of the period (fine tuning).
        const float tuned = static_cast<float>(ap * avg + ap_state_in - ap * ap_state_out);
        ap_state_in = avg;
        ap_state_out = tuned;
        // Overwrites the slot just read, so the value comes round again `whole` samples later. The
        // body filters below stay outside this loop and so affect neither tuning nor decay.
        line[pos] = static_cast<float>(tuned * loss);
        pos = (pos + 1) % whole;
        const double env = fade_in(t, 0.001) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * body2.process(body1.process(y)));
    }
    return out;
}

std::vector<float> pad(double hz, double hold, double velocity, double detune_cents) {
    const double release = 0.9;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator saws[3];
    // Staggered starting phases keep the three saws from jumping together at the onset.
    saws[1].phase = 0.33;
    saws[2].phase = 0.71;
    const double voice_hz[3] = {hz * std::pow(2.0, -detune_cents / 1200.0), hz,
                                hz * std::pow(2.0, detune_cents / 1200.0)};
    OnePole f1, f2;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 3; ++k) v += saws[k].next(voice_hz[k]);
        // A slow drift of brightness, stepped every 64 samples (inaudible, and cheap).
        const double cutoff =
            900 + 500 * std::sin(kTwoPi * 0.15 * static_cast<double>(i / 64 * 64) / kRate);
        const double tone = f2.lowpass(f1.lowpass(static_cast<float>(v / 3.0), cutoff), cutoff);
        // Attack and release multiply, so a hold shorter than the 0.45 second attack still fades
        // without a jump; it just never reaches full level.
        const double env = fade_in(t, 0.45) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * tone);
    }
    return out;
}

std::vector<float> pluck_lead(double hz, double hold, double velocity) {
    const double release = 0.1;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator saw, saw2;
    saw2.phase = 0.5;  // a saw minus a half-period-shifted saw is a square
    OnePole f1, f2;
    Decay fall(0.35);
    double cutoff = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) cutoff = 2400 + 3600 * velocity * decay(t, 0.12);
        // Both saws must advance by the same pitch on every sample, or the half-period offset that
        // makes the square is lost.
        const double a = saw.next(hz), b = saw2.next(hz);
        const double raw = 0.6 * a + 0.4 * (a - b) * 0.5;
        const double tone = f2.lowpass(f1.lowpass(static_cast<float>(raw), cutoff), cutoff);
        const double env =
            fade_in(t, 0.002) * (0.3 + 0.7 * fall.next()) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * tone);
    }
    return out;
}

std::vector<float> muted_brass(double hz, double hold, double velocity, double droop_semitones) {
    const double release = 0.12;
    std::vector<float> out(frames_for(hold + release + 0.01));
    SawOscillator saw;
    OnePole f1, f2;
    Biquad formant1, formant2;
    double cutoff = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The floor of 0.01 avoids dividing by a zero hold, and the clamp holds pitch and mute at
        // their final positions through the release.
        const double progress = std::clamp(t / std::max(hold, 0.01), 0.0, 1.0);
        // Vibrato grows in after the first quarter second; the pitch sags at the very end.
        const double vibrato =
            0.012 * std::min(1.0, std::max(0.0, t - 0.25) / 0.3) * std::sin(kTwoPi * 5.5 * t);
        // The cube saves the droop for the end: with 1.2 semitones, the note is only 0.15 flat
        // halfway through and the full 1.2 at the end of the hold.
        const double sag = -droop_semitones * std::pow(progress, 3.0);
        const double f = hz * std::pow(2.0, (sag / 12.0)) * (1.0 + vibrato);
        // The plunger mute: opening it brightens and swells the note, like a voice saying "wah";
        // closing it again darkens and softens it.
        const double open = std::sin(std::numbers::pi * std::min(1.0, progress * 1.1));
        // The formants have no settings until this first runs at sample 0, so it must come before
        // they process anything.
        if (i % 32 == 0) {
            cutoff = 350 + 2600 * open;
            formant1.set(Biquad::Type::BandPass, 450 + 450 * open, 3.0);
            formant2.set(Biquad::Type::BandPass, 1000 + 500 * open, 4.0);
        }
        const auto raw = saw.next(f);
        const double body = f2.lowpass(f1.lowpass(raw, cutoff), cutoff);
        const double vowel = formant1.process(raw) + 0.6 * formant2.process(raw);
        // The 0.4 floor keeps the note sounding while the mute is closed, at its start and from
        // about 91% of the hold onwards.
        const double env = fade_in(t, 0.035) * (0.4 + 0.6 * open) * release_after(t, hold, release);
        out[i] = static_cast<float>(velocity * env * (0.6 * body + 0.9 * vowel));
    }
    return out;
}

}  // namespace snd
