/*
 * Turns sound files into clips that hold either samples or what is needed to stream them. load()
 * reads the whole file once and then chooses: an Ogg file that is long enough and already at the
 * wanted rate becomes a clip with just its path, stamp and frame count, while other sounds are
 * decoded, resampled and stored as 16-bit samples. The two streamed constructors delegate to the
 * sample constructor with an empty vector, so the channel and rate checks live in one place.
 * stamp_of() gives the size and time by which a later change to a streamed file can be told.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/ogg_length.h"
#include "engine/audio/resampler.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/regular_file.h"
#include "engine/scene/asset_bytes.h"
#include "engine/scene/content_error.h"

namespace eng {

namespace {

// Larger than any sound the game ships (a minute of stereo float is 21 MB).
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sample_rate)
    : name_(std::move(name)), channels_(channels), sample_rate_(sample_rate) {
    // Must come before the modulo below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip: mono or stereo only");
    if (sample_rate <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    // Five samples in stereo are refused; none at all pass, which the streamed constructors rely
    // on.
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
    samples_.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN would come through std::clamp unchanged and has no defined rounding, so it turns to
        // silence first. 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 scales to 32768, one
        // too many for int16_t, and is clamped to 32767.
        const float v = std::isfinite(samples[i]) ? samples[i] * 32768.0f : 0.0f;
        samples_[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
    }
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(samples_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = samples_[i] * kFromInt16;
    return out;
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> ogg, size_t frames, int channels,
                     int sample_rate)
    : AudioClip(std::move(name), std::vector<float>{}, channels, sample_rate) {
    // streamed() is judged by encoded_ or file_ being non-empty, so a clip made from no bytes
    // would pass for a decoded one with zero frames.
    if (ogg.empty()) throw std::invalid_argument("AudioClip: a streamed clip needs its bytes");
    encoded_ = std::move(ogg);
    frames_ = frames;
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, FileStamp stamp, size_t frames,
                     int channels, int sample_rate)
    : AudioClip(std::move(name), std::vector<float>{}, channels, sample_rate) {
    if (file.empty()) throw std::invalid_argument("AudioClip: a streamed clip needs its file");
    file_ = std::move(file);
    stamp_ = stamp;
    frames_ = frames;
}

AudioClip::FileStamp AudioClip::stamp_of(const std::filesystem::path& file) {
    const std::string name = file.string();
#ifdef __ANDROID__
    // On Android the check is skipped for relative paths, which are not files on disk; elsewhere
    // the block runs for every path.
    if (!file.is_relative())
#endif
    {
        // Looked at without blocking first: stdio would open a folder, and wait on a named pipe.
        RegularFile check;
        std::string why;
        if (check.open(file, why) != FileRead::Done)
            throw ContentError(name + ": cannot be read (" + why + ")");
    }
    // Through SDL, as the file is read: on Android a relative path is an APK asset, which has
    // a size but no time (an update replaces the whole APK).
    SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
    if (!in) throw ContentError(name + ": cannot be read (" + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(in);
    // Closed before the size is judged, so the throw below leaks no handle.
    SDL_RWclose(in);
    if (size < 0) throw ContentError(name + ": cannot be read (" + SDL_GetError() + ")");
    FileStamp stamp;
    stamp.size = static_cast<std::uintmax_t>(size);
    std::error_code no_time;
    stamp.modified = std::filesystem::last_write_time(file, no_time);
    // On failure last_write_time returns the earliest time there is, not the default one.
    // Resetting it makes the stamps of a file without a time equal whenever their sizes are.
    if (no_time) stamp.modified = {};
    return stamp;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file, int sample_rate,
                                                 double stream_longer_than) {
    const std::string name = file.string();
    std::vector<uint8_t> bytes = read_asset_bytes(file, kMaxFileBytes, "sound");
    // The default of -1 turns streaming off. The size test comes first so that memcmp cannot read
    // past a tiny file's end.
    if (stream_longer_than >= 0 && bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        OggDecoder probe(bytes, name);  // throws for broken headers, as decoding would
        const std::optional<size_t> frames = ogg_stream_frames(bytes);
        // A streamed clip is never resampled, so its rate must match exactly. At 44100 Hz and a
        // limit of 10 seconds, 441000 frames are still decoded whole and 441001 are streamed. An
        // Ogg file failing any of these tests falls through to full decoding.
        if (probe.sample_rate() == sample_rate && frames && *frames > 0 &&
            *frames <= static_cast<size_t>(kMaxDecodedOggSeconds) * sample_rate &&
            *frames > stream_longer_than * sample_rate)
            return std::make_shared<const AudioClip>(name, file, stamp_of(file), *frames,
                                                     probe.channels(), sample_rate);
    }
    DecodedAudio audio;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        audio = decode_wav(bytes, name);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        audio = decode_ogg(bytes, name);
    else
        throw ContentError(name + ": not a WAV or Ogg Vorbis file");
    std::vector<float> samples =
        resample(audio.samples, audio.channels, audio.sample_rate, sample_rate);
    // The constructor would accept an empty clip, but its length of 0 would make a looping
    // source's time NaN in AudioSystem's fmod.
    if (samples.empty())
        throw ContentError(name + ": too short to play at " + std::to_string(sample_rate) + " Hz");
    return std::make_shared<const AudioClip>(name, std::move(samples), audio.channels, sample_rate);
}

}  // namespace eng
