#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace eng {

// Ogg Vorbis encoding with libvorbisenc at a variable bit rate: `quality` from -0.1 (smallest)
// to 1 (best); 0.4 is about 128 kbit/s for stereo music. Samples are interleaved floats in -1..1.
// Throws std::invalid_argument for a shape the encoder refuses.
std::vector<uint8_t> encode_ogg_vorbis(std::span<const float> samples, int channels,
                                       int sample_rate, float quality = 0.4f);

// Encodes and saves atomically (see write_sound_file); throws std::runtime_error naming the
// file when it cannot be written.
void write_ogg(const std::filesystem::path& file, std::span<const float> samples, int channels,
               int sample_rate, float quality = 0.4f);

}  // namespace eng
