/*
 * Turns the bytes of a WAV file into interleaved floats in -1..1. decode_wav walks the chunks
 * once, keeping the parsed format and the position of the sample data, so the two may come in
 * either order; only after the walk does it size the output and convert. parse_format refuses what
 * read_sample has no case for, so read_sample checks no format itself. Problems leave through fail
 * as an exception, so no partial result is returned.
 */
#include "engine/audio/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/audio/little_endian.h"
#include "engine/scene/content_error.h"

namespace eng {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t code = 0;  // kFormatPcm or kFormatFloat once the extensible wrapper is removed
    int channels = 0;
    int sample_rate = 0;
    int block_align = 0;
    int bits = 0;
};

[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw ContentError(source + ": " + what);
}

Format parse_format(const uint8_t* p, uint32_t size, const std::string& source) {
    if (size < 16)
        fail(source,
             "WAV 'fmt ' chunk is " + std::to_string(size) + " bytes, expected at least 16");
    Format f;
    f.code = read_le16(p);
    f.channels = read_le16(p + 2);
    // Capped before the cast so a huge unsigned rate cannot turn negative; the cap lies far above
    // 768000, so the range check below still refuses it.
    f.sample_rate = static_cast<int>(std::min<uint32_t>(read_le32(p + 4), 1u << 30));
    f.block_align = read_le16(p + 12);
    f.bits = read_le16(p + 14);
    if (f.code == kFormatExtensible) {
        if (size < 40)
            fail(source,
                 "WAV extensible 'fmt ' chunk is too short (" + std::to_string(size) + " bytes)");
        // From here on the inner code is treated like a plain one, so an extensible code nested in
        // the wrapper is refused by the next check.
        f.code = read_le16(p + 24);  // first two bytes of the sub-format GUID
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat)
        fail(source, "WAV sample format " + std::to_string(f.code) +
                         " is not supported (only PCM and float)");
    if (f.channels != 1 && f.channels != 2)
        fail(source, "WAV has " + std::to_string(f.channels) +
                         " channels; only mono and stereo are supported");
    if (f.sample_rate < 1000 || f.sample_rate > 768000)
        fail(source, "WAV sample rate " + std::to_string(f.sample_rate) + " Hz is out of range");
    bool bits_ok = f.code == kFormatPcm
                       ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                       : (f.bits == 32 || f.bits == 64);
    if (!bits_ok)
        fail(source, "WAV " + std::string(f.code == kFormatPcm ? "PCM" : "float") + " with " +
                         std::to_string(f.bits) + " bits per sample is not supported");
    // Ties the frame size to the sample size: 16-bit stereo must give 2 * 16 / 8 = 4. decode_wav
    // relies on this to divide by a non-zero block size and to step by bits / 8 without leaving
    // the data.
    if (f.block_align != f.channels * f.bits / 8)
        fail(source, "WAV block size " + std::to_string(f.block_align) + " does not match " +
                         std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
                         " bits");
    return f;
}

float read_sample(const uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        double v;
        if (f.bits == 32) {
            float x;
            std::memcpy(&x, p, 4);
            v = x;
        } else {
            std::memcpy(&v, p, 8);
        }
        // Float files may overshoot full scale or carry garbage; neither may reach the mixer.
        if (!std::isfinite(v)) return 0.0f;
        return static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    switch (f.bits) {
        case 8:
            // Unsigned, with 128 as silence: 0 gives -1, 128 gives 0 and 255 gives 127 / 128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(read_le16(p)) / 32768.0f;
        case 24: {
            // Exactly three bytes: the last sample of the file has no fourth behind it.
            const uint32_t bits = static_cast<uint32_t>(p[0]) << 8 |
                                  static_cast<uint32_t>(p[1]) << 16 |
                                  static_cast<uint32_t>(p[2]) << 24;
            // The three bytes sit at the top of the word, so shifting back copies the sign down:
            // FF FF FF becomes 0xFFFFFF00, then -1.
            const int32_t v = static_cast<int32_t>(bits) >> 8;
            return static_cast<float>(v / 8388608.0);
        }
        default:
            return static_cast<float>(static_cast<int32_t>(read_le32(p)) / 2147483648.0);
    }
}

}  // namespace

DecodedAudio decode_wav(std::span<const uint8_t> bytes, const std::string& source) {
    const uint8_t* base = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        fail(source, "not a RIFF WAVE file");

    std::optional<Format> format;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    size_t pos = 12;
    // A tail of fewer than 8 bytes cannot hold a chunk header and is ignored.
    while (pos + 8 <= size) {
        const uint8_t* chunk = base + pos;
        uint32_t chunk_size = read_le32(chunk + 4);
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        // Cannot wrap below zero, because the loop condition guarantees pos + 8 <= size.
        size_t remaining = size - pos - 8;
        if (chunk_size > remaining)
            fail(source, "WAV '" + id + "' chunk at byte " + std::to_string(pos) + " claims " +
                             std::to_string(chunk_size) + " bytes but only " +
                             std::to_string(remaining) + " remain (file cut short?)");
        if (id == "fmt ") format = parse_format(chunk + 8, chunk_size, source);
        // A later chunk of the same kind replaces an earlier one.
        if (id == "data") {
            data = chunk + 8;
            data_size = chunk_size;
        }
        // A 5-byte chunk at 12 moves pos to 12 + 8 + 5 + 1 = 26. If the pad byte is missing at the
        // end of the file, pos passes size and the loop simply ends.
        pos += 8 + static_cast<size_t>(chunk_size) + (chunk_size & 1);  // chunks are word-aligned
    }
    if (!format) fail(source, "WAV has no 'fmt ' chunk");
    if (!data) fail(source, "WAV has no 'data' chunk");

    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4
    // samples.
    size_t frames = data_size / static_cast<size_t>(format->block_align);
    if (frames == 0) fail(source, "WAV holds no samples");
    DecodedAudio out;
    out.channels = format->channels;
    out.sample_rate = format->sample_rate;
    out.samples.resize(frames * format->channels);
    const int step = format->bits / 8;
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = read_sample(data + i * step, *format);
    return out;
}

}  // namespace eng
