#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

inline constexpr int kRate = 44100;  // every generated sound is made and saved at this rate

// A mono or stereo working buffer. Writes past the end are dropped, or, for a circular buffer
// (a loop of music), wrap around to the start, so a note ringing over the loop point is heard
// at the beginning as it would be when the loop repeats.
class Signal {
public:
    Signal(int channels, double seconds, bool circular = false);

    int channels() const { return channels_; }
    size_t frames() const { return left_.size(); }
    bool circular() const { return circular_; }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
    std::vector<float>& left() { return left_; }
    std::vector<float>& right() { return channels_ == 2 ? right_ : left_; }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return channels_ == 2 ? right_ : left_; }

    // Adds a mono sound starting at frame `at` (may be negative), with an equal-power pan
    // from -1 (left) to 1 (right); a mono signal ignores the pan.
    void add(int64_t at, const std::vector<float>& mono, float gain = 1.0f, float pan = 0.0f);
    void add(int64_t at, const Signal& other, float gain = 1.0f);
    // Seconds to frames.
    static int64_t at(double seconds) { return static_cast<int64_t>(seconds * kRate + 0.5); }

    // Interleaved samples, for saving.
    std::vector<float> interleaved() const;

private:
    // Calls fn(source index, target frame) for each of `count` frames starting at `at`.
    template <class Fn>
    void for_each_target(int64_t at, size_t count, Fn&& fn);
    int channels_;
    bool circular_;
    std::vector<float> left_, right_;
};

}  // namespace snd
