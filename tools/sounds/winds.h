#pragma once
#include <vector>

#include "tools/sounds/noise.h"

namespace snd {

// Blown and bellows instruments, sustained for as long as the note is held. Each renders one
// note: `hz`, held for `hold` seconds, at velocity 0..1, mono at kRate, release included.

// Flute: a nearly pure tone with a breathy chiff at the start, breath noise around the pitch
// and a vibrato that grows in on long notes.
std::vector<float> flute(double hz, double hold, double velocity, Noise& noise);
// Clarinet: mostly odd harmonics (a soft square through a low-pass), a woody, hollow reed.
std::vector<float> clarinet(double hz, double hold, double velocity);
// Accordion: two reeds a few cents apart (the "wet" tuning that makes it shimmer), bright and
// nasal, with the bellows' short swell.
std::vector<float> accordion(double hz, double hold, double velocity);

}  // namespace snd
