/*
 * Mixes sounds into a float buffer by summing. Both add overloads work out the samples and leave
 * placement to for_each_target, which clips or wraps the frame index. Sums are not limited here,
 * so overlapping sounds can go beyond 1. right_ stays empty in a mono buffer, hence the channel
 * checks before writing to it.
 */
#include "tools/sounds/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snd {

Signal::Signal(int channels, double seconds, bool circular)
    : channels_(channels), circular_(circular) {
    const auto n = static_cast<size_t>(std::llround(seconds * kRate));
    left_.assign(n, 0.0f);
    if (channels_ == 2) right_.assign(n, 0.0f);
}

template <class Fn>
void Signal::for_each_target(int64_t at, size_t count, Fn&& fn) {
    const auto n = static_cast<int64_t>(frames());
    if (n == 0) return;
    if (circular_) {
        // % keeps the sign of `at`, so n is added: -3 in 10 frames starts at 7.
        auto j = static_cast<size_t>(((at % n) + n) % n);
        for (size_t i = 0; i < count; ++i) {
            fn(i, j);
            if (++j == static_cast<size_t>(n)) j = 0;
        }
        return;
    }
    // Trims the source range to what lands in the buffer: `at` of -3 starts from source frame 3.
    // With no overlap the loop does not run.
    const int64_t first = std::max<int64_t>(0, -at);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(count), n - at);
    for (int64_t i = first; i < last; ++i) fn(static_cast<size_t>(i), static_cast<size_t>(at + i));
}

void Signal::add(int64_t at, const std::vector<float>& mono, float gain, float pan) {
    // Maps the pan to 0..pi/2. The sqrt(2) brings the centre to a gain of 1 per side; a hard pan
    // gives about 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4;
    const float gl =
        channels_ == 2 ? gain * static_cast<float>(std::cos(angle)) * std::sqrt(2.0f) : gain;
    const float gr = gain * static_cast<float>(std::sin(angle)) * std::sqrt(2.0f);
    for_each_target(at, mono.size(), [&](size_t i, size_t j) {
        left_[j] += gl * mono[i];
        if (channels_ == 2) right_[j] += gr * mono[i];
    });
}

void Signal::add(int64_t at, const Signal& other, float gain) {
    for_each_target(at, other.frames(), [&](size_t i, size_t j) {
        left_[j] += gain * other.left()[i];
        if (channels_ == 2) right_[j] += gain * other.right()[i];
    });
}

std::vector<float> Signal::interleaved() const {
    if (channels_ == 1) return left_;
    std::vector<float> out(frames() * 2);
    for (size_t i = 0; i < frames(); ++i) {
        out[2 * i] = left_[i];
        out[2 * i + 1] = right_[i];
    }
    return out;
}

}  // namespace snd
