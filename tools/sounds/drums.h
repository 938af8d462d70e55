#pragma once
#include <vector>

#include "tools/sounds/noise.h"

namespace snd {

// Light percussion for the music, each one hit at velocity 0..1, mono at kRate.
std::vector<float> kick(double velocity, Noise& noise);
std::vector<float> snare(double velocity, Noise& noise);       // soft backbeat
std::vector<float> side_stick(double velocity, Noise& noise);  // rim click
std::vector<float> closed_hat(double velocity, Noise& noise);
std::vector<float> shaker(double velocity, Noise& noise);
std::vector<float> brush(double velocity, Noise& noise);  // a swept brush stroke on a snare
std::vector<float> ride(double velocity, Noise& noise);   // a soft cymbal "ting"
// Hand drums and small percussion for the lighter grooves.
std::vector<float> conga(bool high, double velocity, Noise& noise);  // open tone, high or low
std::vector<float> tambourine(double velocity, Noise& noise);        // jingles
std::vector<float> woodblock(double velocity, Noise& noise);         // a hollow wooden tock

}  // namespace snd
