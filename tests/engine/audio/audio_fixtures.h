#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mg_test {

// A RIFF WAVE file built field by field, so tests can make any variant, broken ones included.
struct WavLayout {
    uint16_t format = 1;      // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t sub_format = 1;  // inside an extensible header
    uint16_t channels = 1;
    uint32_t sample_rate = 44100;
    uint16_t bits = 16;
    int block_align = -1;       // -1: channels * bits / 8
    std::vector<uint8_t> data;  // the payload of the data chunk
    bool with_fmt = true;
    bool with_data = true;
    bool junk_chunk_first = false;    // an odd-sized chunk the decoder must skip
    int64_t data_size_override = -1;  // claimed size of the data chunk
};
std::vector<uint8_t> make_wav(const WavLayout& layout);

// Little-endian sample bytes for a WAV payload.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples);
std::vector<uint8_t> float32(const std::vector<float>& samples);

// Ogg Vorbis encoded with libvorbis (quality 0.4) from interleaved float samples.
std::vector<uint8_t> encode_ogg(const std::vector<float>& samples, int channels, int sample_rate);

// `frames` frames of a sine at `hz` and `amplitude`, the same on every channel.
std::vector<float> sine(double hz, int sample_rate, size_t frames, int channels = 1,
                        float amplitude = 0.5f);

// Frequency of a steady tone from its upward zero crossings over `samples` of one channel.
double tone_frequency(const std::vector<float>& samples, int channels, int channel,
                      int sample_rate);

void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace mg_test
