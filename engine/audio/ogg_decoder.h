#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/decoded_audio.h"

struct SDL_RWops;

namespace eng {

// An Ogg Vorbis stream (mono or stereo), held in memory or read from its file as it goes,
// decoded with the reference decoder (libvorbisfile) a block at a time, so music can be
// streamed as well as decoded whole.
// Every failure is a ContentError "<source>: <what is wrong>".
class OggDecoder {
public:
    // Reads the three Vorbis headers. `bytes` is not copied and must outlive the decoder.
    // Throws when it is not Vorbis, is cut or damaged inside the headers, or is not mono or
    // stereo at 1000..768000 Hz.
    OggDecoder(std::span<const uint8_t> bytes, std::string source);
    // Reads `file` a page at a time through SDL (on Android a relative path is an APK asset),
    // keeping it open until the decoder goes, so only the block being decoded is in memory.
    // Throws as above, and when the file cannot be opened.
    OggDecoder(const std::filesystem::path& file, std::string source);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }

    // Decodes up to out.size() / channels() frames, interleaved, into `out`, clamped to -1..1.
    // Returns the frames written; 0 only at the end of the stream. Damage after the headers
    // ends the stream there (what came before plays); lost pages are skipped. Throws when a
    // chained stream switches to another channel count or rate.
    size_t read(std::span<float> out);

    // Starts again from the first sample (for looping music).
    void rewind();

private:
    struct Stream;
    void open();

    std::span<const uint8_t> bytes_;
    struct CloseFile {
        void operator()(SDL_RWops* file) const;
    };
    std::unique_ptr<SDL_RWops, CloseFile> file_;
    std::string source_;
    std::unique_ptr<Stream> stream_;
    int channels_ = 0;
    int sample_rate_ = 0;
};

// Decodes a whole stream. Beyond OggDecoder's errors, throws when it holds no samples or
// decodes to more than kMaxDecodedOggSeconds (a tiny damaged file can claim hours).
constexpr int kMaxDecodedOggSeconds = 600;
DecodedAudio decode_ogg(std::span<const uint8_t> bytes, const std::string& source);

}  // namespace eng
