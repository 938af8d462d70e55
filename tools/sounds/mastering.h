#pragma once
#include "tools/sounds/signal.h"

namespace snd {

// Scales a signal so its loudest sample is `peak`, removes DC and rumble below `highpass` Hz
// (both passes circular when the signal is), and returns the gain applied.
double master(Signal& s, double peak, double highpass = 30.0);

// Tilts the tone: shelves below 150 Hz and above 2 kHz by the given gains (dB), circular
// when the signal is.
void equalise(Signal& s, double low_db, double high_db);

// Raised-cosine fades over the first and last `seconds`.
void edge_fades(Signal& s, double seconds);

// A fall from full to nothing over the last `seconds`, so a sound never ends on a cut.
void tail_fade(Signal& s, double seconds);

}  // namespace snd
