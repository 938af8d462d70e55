#pragma once
#include <vector>

#include "tools/sounds/signal.h"

namespace snd {

// A stereo room: eight damped feedback combs in parallel, then four allpass diffusers, per
// side, with slightly different delays left and right for width (the classic Schroeder and
// Moorer design). Adds the wet sound to the signal in place.
class Reverb {
public:
    struct Def {
        double room = 0.8;        // 0..1: tail length
        double damping = 0.35;    // 0..1: how fast the highs die away
        double wet = 0.2;         // level of the added reverb
        double dry = 1.0;         // level of the signal itself (0 for a send bus)
        double predelay = 0.012;  // seconds before the first reflections
    };
    // The usual way to describe a room: its size, how dull it is and how much of it is heard.
    static Def room(double size, double damping, double wet, double predelay = 0.012) {
        Def d;
        d.room = size;
        d.damping = damping;
        d.wet = wet;
        d.predelay = predelay;
        return d;
    }
    explicit Reverb(Def def);
    // A circular signal is processed twice, keeping the second pass, so the tail of the loop's
    // end is already ringing at its start.
    void apply(Signal& s);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        std::vector<float> predelay;
        size_t pre_pos = 0;
    };
    float process(Side& side, float in);
    Def def_;
    float feedback_, damp_;
    Side left_, right_;
};

}  // namespace snd
