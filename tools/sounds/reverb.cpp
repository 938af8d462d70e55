/*
 * Each input frame is mixed to mono and fed to two separate delay networks, whose outputs are
 * blended with the original signal. The constructor sizes the delay lines once; apply then calls
 * process for each frame, left side first. Line contents and positions stay in the object between
 * calls, so a second apply starts with the tail of the first.
 */
#include "tools/sounds/reverb.h"

namespace snd {

namespace {
// Mutually prime delays (samples at 44.1 kHz), so the combs' echoes never line up.
constexpr int kCombs[] = {1109, 1187, 1279, 1361, 1423, 1493, 1571, 1627};
constexpr int kAllpasses[] = {557, 443, 337, 227};
constexpr int kStereoSpread = 29;
constexpr float kInputGain = 0.015f;
}  // namespace

Reverb::Reverb(Def def) : def_(def) {
    // A room of 0..1 maps to 0.70..0.98. It must stay below 1, or the comb echoes would grow
    // instead of dying.
    feedback_ = static_cast<float>(0.70 + 0.28 * def.room);
    damp_ = static_cast<float>(0.4 * def.damping);
    for (Side* side : {&left_, &right_}) {
        const int spread = side == &right_ ? kStereoSpread : 0;
        for (int d : kCombs) side->combs.push_back({std::vector<float>(d + spread, 0.0f)});
        for (int d : kAllpasses) side->allpasses.push_back({std::vector<float>(d + spread, 0.0f)});
        // The extra slot keeps the line non-empty at zero predelay, since process reads a slot
        // every time.
        side->predelay.assign(static_cast<size_t>(def.predelay * kRate) + 1, 0.0f);
    }
}

float Reverb::process(Side& side, float in) {
    float x = side.predelay[side.pre_pos];
    side.predelay[side.pre_pos] = in * kInputGain;
    if (++side.pre_pos == side.predelay.size()) side.pre_pos = 0;
    float out = 0.0f;
    for (Comb& c : side.combs) {
        const float y = c.line[c.pos];
        // The low-pass sits inside the loop, so each trip round the comb takes off more treble.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    for (Allpass& a : side.allpasses) {
        const float b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

void Reverb::apply(Signal& s) {
    const size_t n = s.frames();
    // Copies, because the loop below overwrites s and a second pass needs the original.
    std::vector<float> dry_l = s.left(), dry_r = s.right();
    const int passes = s.circular() ? 2 : 1;
    const auto wet = static_cast<float>(def_.wet);
    const auto dry = static_cast<float>(def_.dry);
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (size_t i = 0; i < n; ++i) {
            const float mono_in = 0.5f * (dry_l[i] + dry_r[i]);
            const float l = process(left_, mono_in);
            const float r = process(right_, mono_in);
            if (!keep) continue;
            s.left()[i] = dry * dry_l[i] + wet * l;
            if (s.channels() == 2) s.right()[i] = dry * dry_r[i] + wet * r;
        }
    }
}

}  // namespace snd
