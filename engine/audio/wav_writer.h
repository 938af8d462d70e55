#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// Saves a clip as a 16-bit PCM WAV file, with triangular dither so quiet fades do not turn
// into buzz. Written beside the target and renamed over it, so a reader never sees half a
// file. Throws std::runtime_error naming the file when it cannot be written.
void write_wav(const std::filesystem::path& file, const AudioClip& clip);
// The same for interleaved float samples in -1..1 (the sound generator's, dithered from their
// full precision).
void write_wav(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
               int sample_rate);

// Writes `bytes` beside `file` and renames them over it; throws like write_wav.
void write_sound_file(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace eng
