#pragma once

namespace snd {

// Second-order filter after the well-known audio-EQ cookbook formulas, in transposed direct
// form II. Frequencies in Hz at kRate; q is the resonance (0.707: no peak).
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };
    Biquad() = default;
    Biquad(Type type, double hz, double q, double gain_db = 0.0) { set(type, hz, q, gain_db); }
    void set(Type type, double hz, double q, double gain_db = 0.0);
    float process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace snd
