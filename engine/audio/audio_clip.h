#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Decoded sound, ready for the mixer: interleaved samples in -1..1, mono or stereo, at one sample
// rate, held as 16 bits each (half the memory of floats: the sound files are 16-bit, and a
// 16-bit step is far below what a mix can show). Immutable once made, so the audio thread reads
// it without locks while the main thread shares it between sources.
class AudioClip {
public:
    // Takes `samples` (interleaved, frames * channels of them), rounded to 16 bits (outside
    // -1..1 clamped, not finite 0). Throws std::invalid_argument when channels is not 1 or 2,
    // the rate is not positive or the count is not whole frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sample_rate);
    // A streamed clip: Ogg Vorbis bytes of `frames` frames, decoded while it plays (ClipStream)
    // and never held whole. Throws like the other constructor.
    AudioClip(std::string name, std::vector<uint8_t> ogg, size_t frames, int channels,
              int sample_rate);
    // What a file looked like when it was checked, to tell at play whether it changed since.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        bool operator==(const FileStamp&) const = default;
    };
    // A streamed clip read from its Ogg Vorbis file as it plays (checked at load to hold
    // `frames` frames): only the path and stamp are held, not the file's bytes. Throws like
    // the other constructors.
    AudioClip(std::string name, std::filesystem::path file, FileStamp stamp, size_t frames,
              int channels, int sample_rate);

    // Reads a WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis file, told apart by content, and
    // resamples it to `sample_rate` when it was recorded at another one. Throws ContentError
    // naming the file when it is missing, unreadable, malformed, empty or not mono/stereo.
    // Cost: decoding plus about 32 multiply-adds per sample when resampling.
    // With `stream_longer_than` seconds, an Ogg file longer than that recorded at `sample_rate`
    // stays encoded and is streamed (music: 64 s of stereo are 22 MB decoded, 1 MB encoded).
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file, int sample_rate,
                                                 double stream_longer_than = -1);

    bool streamed() const { return !encoded_.empty() || !file_.empty(); }
    // The bytes of a streamed clip held in memory; empty for one read from its file.
    std::span<const uint8_t> encoded() const { return encoded_; }
    // The file a streamed clip is read from, and how it looked at load; empty otherwise.
    const std::filesystem::path& file() const { return file_; }
    const FileStamp& stamp() const { return stamp_; }
    // The file's stamp now. Throws ContentError naming the file when it is gone or unreadable.
    static FileStamp stamp_of(const std::filesystem::path& file);
    // Bytes of sound held in memory: decoded samples plus encoded bytes.
    size_t held_bytes() const { return samples_.size() * sizeof(int16_t) + encoded_.size(); }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    size_t frames() const {
        return streamed() ? frames_ : samples_.size() / static_cast<size_t>(channels_);
    }
    // Seconds: frames / sample rate.
    double length() const { return static_cast<double>(frames()) / sample_rate_; }
    // A copy of the samples as floats; empty for a streamed clip.
    std::vector<float> samples() const;
    // Sample of channel `ch` at `frame`; a mono clip answers the same for every channel. Not
    // for streamed clips.
    float sample(size_t frame, int ch) const {
        return samples_[frame * channels_ + (channels_ == 2 ? (ch & 1) : 0)] * kFromInt16;
    }
    // A 16-bit sample's value: a 16-bit WAV file's samples come back as read.
    static constexpr float kFromInt16 = 1.0f / 32768.0f;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    std::vector<uint8_t> encoded_;
    std::filesystem::path file_;
    FileStamp stamp_;
    size_t frames_ = 0;  // streamed clips
    int channels_;
    int sample_rate_;
};

}  // namespace eng
