#pragma once
#include <vector>

namespace eng {

// Converts interleaved mono or stereo samples from one rate to another with a windowed-sinc filter
// (16 zero crossings each side, Kaiser window), cutting off below the lower of the two Nyquist
// frequencies so downsampling does not alias. Returns the input unchanged when the rates match.
// The output holds round(frames * to / from) frames. Cost: about 32 multiply-adds per output
// sample when upsampling, proportionally more when downsampling.
std::vector<float> resample(const std::vector<float>& samples, int channels, int from_rate,
                            int to_rate);

}  // namespace eng
