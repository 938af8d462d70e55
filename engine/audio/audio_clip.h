#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Decoded sound, ready for the mixer: interleaved 32-bit float samples in -1..1, mono or
// stereo, at one sample rate. Immutable once made, so the audio thread reads it without locks
// while the main thread shares it between sources.
class AudioClip {
public:
    // Takes `samples` (interleaved, frames * channels of them). Throws std::invalid_argument
    // when channels is not 1 or 2, the rate is not positive or the count is not whole frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sample_rate);
    // A streamed clip: Ogg Vorbis bytes of `frames` frames, decoded while it plays (ClipStream)
    // and never held whole. Throws like the other constructor.
    AudioClip(std::string name, std::vector<uint8_t> ogg, size_t frames, int channels,
              int sample_rate);

    // Reads a WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis file, told apart by content, and
    // resamples it to `sample_rate` when it was recorded at another one. Throws ContentError
    // naming the file when it is missing, unreadable, malformed, empty or not mono/stereo.
    // Cost: decoding plus about 32 multiply-adds per sample when resampling.
    // With `stream_longer_than` seconds, an Ogg file longer than that recorded at `sample_rate`
    // stays encoded and is streamed (music: 64 s of stereo are 22 MB decoded, 1 MB encoded).
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file, int sample_rate,
                                                 double stream_longer_than = -1);

    bool streamed() const { return !encoded_.empty(); }
    std::span<const uint8_t> encoded() const { return encoded_; }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    size_t frames() const {
        return streamed() ? frames_ : samples_.size() / static_cast<size_t>(channels_);
    }
    // Seconds: frames / sample rate.
    double length() const { return static_cast<double>(frames()) / sample_rate_; }
    // Empty for a streamed clip.
    const std::vector<float>& samples() const { return samples_; }
    // Sample of channel `ch` at `frame`; a mono clip answers the same for every channel. Not
    // for streamed clips.
    float sample(size_t frame, int ch) const {
        return samples_[frame * channels_ + (channels_ == 2 ? (ch & 1) : 0)];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    std::vector<uint8_t> encoded_;
    size_t frames_ = 0;  // streamed clips
    int channels_;
    int sample_rate_;
};

}  // namespace eng
