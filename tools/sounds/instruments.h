#pragma once
#include <vector>

#include "tools/sounds/noise.h"

namespace snd {

// Pitched instruments. Each renders one note: `hz`, held for `hold` seconds, at velocity
// 0..1, and returns mono samples at kRate including the release and ring-out after `hold`.

// Electric piano (two-operator FM, a tine ping on top): warm chords.
std::vector<float> e_piano(double hz, double hold, double velocity);
// Marimba: wooden bar partials at 1, 3.9 and 9.4 times the fundamental, mallet knock.
std::vector<float> marimba(double hz, double hold, double velocity, Noise& noise);
// Vibraphone: metal bar with long ring and the motor's tremolo.
std::vector<float> vibraphone(double hz, double hold, double velocity);
// Glockenspiel: small bright bells for sparkle above the melody.
std::vector<float> glockenspiel(double hz, double velocity);
// Kalimba: a thumb-plucked steel tine, a bright clear partial high above the fundamental and a
// soft click of the thumb.
std::vector<float> kalimba(double hz, double hold, double velocity, Noise& noise);
// Steel pan: a hammered note tuned with its octave and twelfth, a soft mallet attack.
std::vector<float> steel_pan(double hz, double hold, double velocity);
// Round plucked bass: sub sine plus a filtered saw whose brightness falls after the pluck.
std::vector<float> pluck_bass(double hz, double hold, double velocity);
// Nylon-string guitar by plucked-string synthesis (a noise burst circulating in a tuned,
// damped delay line), with a little body resonance.
std::vector<float> nylon_guitar(double hz, double hold, double velocity, Noise& noise);
// Soft pad: three detuned saws through a low-pass, slow attack and release.
std::vector<float> pad(double hz, double hold, double velocity, double detune_cents);
// Soft plucked synth lead: saw and square through a low-pass that closes after the pluck.
// Doubles a melody to give it edge over the band.
std::vector<float> pluck_lead(double hz, double hold, double velocity);
// Muted brass: a saw through a "wah" filter that opens and closes with the note, vibrato
// towards the end of long notes. Used by the failure sting.
std::vector<float> muted_brass(double hz, double hold, double velocity, double droop_semitones);

}  // namespace snd
