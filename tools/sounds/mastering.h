#pragma once
#include "tools/sounds/signal.h"

namespace snd {

// Scales a signal so its loudest sample is `peak`, removes DC and rumble below `highpass` Hz
// (both passes circular when the signal is), and returns the gain applied.
double master(Signal& s, double peak, double highpass = 30.0);

// Loudness as a broadcast meter reads it (ungated): the RMS over all channels after the
// K-weighting, a high-pass below 38 Hz and a +4 dB shelf above 1.7 kHz, so a deep bass counts
// for less and the presence range for more, as they do to the ear. In dB; 0 = a full-scale sine
// of about 1 kHz would read -3.
double loudness_db(const Signal& s);

// Scales a signal so its loudness is `target_db`, or less where that would lift its loudest
// sample past `ceiling`; returns the gain applied.
double level_loudness(Signal& s, double target_db, double ceiling);

// Tilts the tone: shelves below 150 Hz and above 2 kHz by the given gains (dB), circular
// when the signal is.
void equalise(Signal& s, double low_db, double high_db);

// Raised-cosine fades over the first and last `seconds`.
void edge_fades(Signal& s, double seconds);

// A fall from full to nothing over the last `seconds`, so a sound never ends on a cut.
void tail_fade(Signal& s, double seconds);

}  // namespace snd
