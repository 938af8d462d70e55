/*
 * Turns float samples into the bytes of a 16-bit PCM WAV file and puts them on disk. Both
 * write_wav overloads end in the one that takes raw samples, which builds the file in memory,
 * header first and then the dithered samples, and hands it to write_sound_file. That function
 * knows nothing of WAV: it writes a temporary file and renames it over the target.
 */
#include "engine/audio/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/little_endian.h"

namespace eng {

void write_wav(const std::filesystem::path& file, const AudioClip& clip) {
    write_wav(file, clip.samples(), clip.channels(), clip.sample_rate());
}

void write_wav(const std::filesystem::path& file, const std::vector<float>& samples,
               int channels_in, int sample_rate) {
    const uint64_t data_bytes = samples.size() * 2;
    if (data_bytes > 0xFFFFFFF0u)
        throw std::runtime_error(file.string() + ": too long for a WAV file");
    const auto channels = static_cast<uint32_t>(channels_in);
    const auto rate = static_cast<uint32_t>(sample_rate);

    std::vector<uint8_t> b;
    b.reserve(44 + data_bytes);
    append_tag(b, "RIFF");
    append_le32(b, static_cast<uint32_t>(36 + data_bytes));
    append_tag(b, "WAVE");
    append_tag(b, "fmt ");
    append_le32(b, 16);
    append_le16(b, 1);  // PCM
    append_le16(b, channels);
    append_le32(b, rate);
    // Bytes per second, then bytes per frame across the channels: 48000 Hz stereo gives 192000 and
    // 4.
    append_le32(b, rate * channels * 2);
    append_le16(b, channels * 2);
    append_le16(b, 16);
    append_tag(b, "data");
    append_le32(b, static_cast<uint32_t>(data_bytes));
    uint32_t seed = 0x9E3779B9u;  // fixed: the same clip always gives the same file
    auto uniform = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;  // 0..1
    };
    for (float s : samples) {
        // NaN would pass through the clamp into lround, so non-finite samples become silence. 1.0
        // scales to 32767, which dither can push past the 16-bit range, so the clamp has to come
        // after it.
        float v = std::isfinite(s) ? s * 32767.0f : 0.0f;
        v += uniform() - uniform();  // triangular, +-1 LSB
        auto q = static_cast<int32_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
        append_le16(b, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }

    write_sound_file(file, b);
}

void write_sound_file(const std::filesystem::path& file, const std::vector<uint8_t>& b) {
    std::filesystem::path temp = file;
    // Appended to the file name, so the temporary file stays in the target's folder; the process
    // id keeps two processes from sharing it.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<const char*>(b.data()),
                               static_cast<std::streamsize>(b.size())))
            throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(file.string() + ": cannot be written (" + ec.message() + ")");
    }
}

}  // namespace eng
