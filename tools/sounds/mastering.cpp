/*
 * Shapes the tone, level and ends of a signal in place. The filtering functions share one helper,
 * which loudness_db runs on a copy, so measuring leaves the signal as it was. level_loudness
 * builds its gain on that measurement. Both scaling functions return the gain applied, or 1.0 for
 * a silent signal.
 */
#include "tools/sounds/mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/biquad.h"
#include "tools/sounds/dsp.h"

namespace snd {

namespace {

// Runs each channel through the filters in turn; twice round a circular signal, keeping the
// second pass, so the filters' state at the loop's start is that of its end.
void filter(Signal& s, const std::vector<Biquad>& design) {
    const int passes = s.circular() ? 2 : 1;
    for (int ch = 0; ch < s.channels(); ++ch) {
        std::vector<float>& v = ch == 0 ? s.left() : s.right();
        // Each channel starts from a fresh copy of the design, so the left channel's filter state
        // can't leak into the right.
        std::vector<Biquad> chain = design;
        // A separate buffer, because the second pass has to read the unfiltered input again.
        std::vector<float> out(v.size());
        for (int pass = 0; pass < passes; ++pass)
            for (size_t i = 0; i < v.size(); ++i) {
                float x = v[i];
                for (Biquad& b : chain) x = b.process(x);
                out[i] = x;
            }
        v = out;
    }
}

}  // namespace

void equalise(Signal& s, double low_db, double high_db) {
    filter(s, {Biquad(Biquad::Type::LowShelf, 150, 0.707, low_db),
               Biquad(Biquad::Type::HighShelf, 2000, 0.707, high_db)});
}

double master(Signal& s, double peak, double highpass) {
    filter(s, {Biquad(Biquad::Type::HighPass, highpass, 0.707)});
    // The peak is taken after the high-pass, since filtering can change it.
    float loudest = 0.0f;
    for (int ch = 0; ch < s.channels(); ++ch)
        for (float x : ch == 0 ? s.left() : s.right()) loudest = std::max(loudest, std::abs(x));
    if (loudest <= 0.0f) return 1.0;
    const auto gain = static_cast<float>(peak / loudest);
    for (int ch = 0; ch < s.channels(); ++ch)
        for (float& x : ch == 0 ? s.left() : s.right()) x *= gain;
    return gain;
}

double loudness_db(const Signal& s) {
    Signal weighted = s;
    filter(weighted, {Biquad(Biquad::Type::HighPass, 38, 0.5),
                      Biquad(Biquad::Type::HighShelf, 1681, 0.707, 4.0)});
    double sum = 0;
    for (int ch = 0; ch < s.channels(); ++ch)
        for (float x : ch == 0 ? weighted.left() : weighted.right()) sum += double(x) * x;
    const double samples = static_cast<double>(s.frames()) * s.channels();
    // The two floors keep an empty signal from dividing by zero and silence from reaching
    // log10(0); both read -240 dB.
    return 10.0 * std::log10(std::max(sum / std::max(samples, 1.0), 1e-24));
}

double level_loudness(Signal& s, double target_db, double ceiling) {
    float loudest = 0.0f;
    for (int ch = 0; ch < s.channels(); ++ch)
        for (float x : ch == 0 ? s.left() : s.right()) loudest = std::max(loudest, std::abs(x));
    if (loudest <= 0.0f) return 1.0;
    // The smaller gain wins: with a loudest sample of 0.6 and a ceiling of 0.9, the gain stops at
    // 1.5 even if the target asks for more.
    const double gain = std::min(db_gain(target_db - loudness_db(s)), ceiling / loudest);
    for (int ch = 0; ch < s.channels(); ++ch)
        for (float& x : ch == 0 ? s.left() : s.right()) x *= static_cast<float>(gain);
    return gain;
}

void edge_fades(Signal& s, double seconds) {
    // Half the length at most, so the fade-in stays in the first half.
    const size_t fade = std::min(s.frames() / 2, frames_for(seconds));
    for (size_t i = 0; i < fade; ++i) {
        const auto g = static_cast<float>(fade_in(static_cast<double>(i) / kRate, seconds));
        s.left()[i] *= g;
        if (s.channels() == 2) s.right()[i] *= g;
    }
    tail_fade(s, seconds);
}

void tail_fade(Signal& s, double seconds) {
    const size_t n = s.frames(), fade = std::min(n, frames_for(seconds));
    for (size_t i = 0; i < fade; ++i) {
        const auto g = static_cast<float>(1.0 - fade_in(static_cast<double>(i) / kRate, seconds));
        // With 1000 frames and a fade of 100, this covers frames 900 to 999.
        s.left()[n - fade + i] *= g;
        if (s.channels() == 2) s.right()[n - fade + i] *= g;
    }
}

}  // namespace snd
