#pragma once
#include <vector>

namespace eng {

// What a decoder hands back: interleaved float samples in -1..1 at the file's own rate.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int sample_rate = 0;
};

}  // namespace eng
