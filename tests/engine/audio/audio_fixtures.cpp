/*
 * Makes sound data in memory for the audio tests and measures what comes back. A test typically
 * gets samples from sine(), packs them with pcm16() or float32() into a WavLayout, turns that into
 * bytes with make_wav() and stores them with write_bytes(); tone_frequency() then estimates the
 * pitch of the decoded result. The functions share no state. make_wav() checks nothing, so
 * contradictory fields go into the file as given.
 */
#include "tests/engine/audio/audio_fixtures.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/audio/little_endian.h"
#include "engine/audio/ogg_writer.h"

namespace mg_test {

using eng::append_le16;
using eng::append_le32;
using eng::append_tag;

std::vector<uint8_t> make_wav(const WavLayout& s) {
    // Built before the outer header because the RIFF size counts everything from "WAVE" on, but
    // not the 8 bytes of "RIFF" and the size itself.
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    if (s.junk_chunk_first) {
        append_tag(body, "LIST");
        // The size leaves out the pad byte, as RIFF requires, so a reader that steps by the size
        // alone lands one byte before "fmt ".
        append_le32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // 3 bytes + pad byte
    }
    if (s.with_fmt) {
        const bool ext = s.format == 0xFFFE;
        append_tag(body, "fmt ");
        // The extensible header has 40 bytes: the 16 basic ones, 2 for the extension's size, and
        // the 22 of the extension.
        append_le32(body, ext ? 40 : 16);
        append_le16(body, s.format);
        append_le16(body, s.channels);
        append_le32(body, s.sample_rate);
        // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame, and 176400 bytes a second at 44100 Hz.
        // An explicit block_align, 0 included, also changes that byte rate.
        const int align = s.block_align >= 0 ? s.block_align : s.channels * s.bits / 8;
        append_le32(body, s.sample_rate * static_cast<uint32_t>(align));
        append_le16(body, static_cast<uint32_t>(align));
        append_le16(body, s.bits);
        if (ext) {
            append_le16(body, 22);
            append_le16(body, s.bits);
            // Speaker mask: 3 is front left and front right, 4 is front centre.
            append_le32(body, s.channels == 2 ? 3 : 4);
            // The sub-format code forms the first two bytes of a 16-byte GUID, and guid_tail the
            // other 14.
            append_le16(body, s.sub_format);
            const uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            body.insert(body.end(), guid_tail, guid_tail + 14);
        }
    }
    if (s.with_data) {
        append_tag(body, "data");
        // An override changes only the claimed size. The payload and the RIFF size still follow
        // the bytes really present, so the chunk can claim more than the file holds.
        append_le32(body, s.data_size_override >= 0 ? static_cast<uint32_t>(s.data_size_override)
                                                    : static_cast<uint32_t>(s.data.size()));
        body.insert(body.end(), s.data.begin(), s.data.end());
    }
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    append_le32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    for (int16_t v : samples) append_le16(b, static_cast<uint16_t>(v));
    return b;
}

std::vector<uint8_t> float32(const std::vector<float>& samples) {
    std::vector<uint8_t> b(samples.size() * 4);
    // Copies the floats as the host stores them, so a correct WAV payload relies on a
    // little-endian machine; pcm16() does not.
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

std::vector<uint8_t> encode_ogg(const std::vector<float>& samples, int channels, int sample_rate) {
    return eng::encode_ogg_vorbis(samples, channels, sample_rate, 0.4f);
}

std::vector<float> sine(double hz, int sample_rate, size_t frames, int channels, float amplitude) {
    std::vector<float> out(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
        auto v =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * f / sample_rate));
        for (int c = 0; c < channels; ++c) out[f * channels + c] = v;
    }
    return out;
}

double tone_frequency(const std::vector<float>& samples, int channels, int channel,
                      int sample_rate) {
    const size_t frames = samples.size() / channels;
    // Skip the ends, where codec and filter edges live.
    const size_t begin = frames / 10, end = frames - frames / 10;
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t f = begin + 1; f < end; ++f) {
        float a = samples[(f - 1) * channels + channel], b = samples[f * channels + channel];
        // Only upward crossings count, one for each cycle. Taking zero as the upper side keeps a
        // sample of exactly 0 from being counted twice.
        if (a < 0.0f && b >= 0.0f) {
            // Places the crossing between the two frames by a straight line: a = -0.1 and b = 0.3
            // give -0.1 / -0.4 = 0.25, a quarter of the way.
            double at = static_cast<double>(f - 1) + a / (a - b);
            if (first < 0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    // Fewer than two upward crossings span no full cycle. Silence and constant signals thus read
    // as 0 Hz instead of dividing by zero.
    if (crossings == 0) return 0.0;
    // The first crossing only opens the span, so the count is of whole cycles: 100 of them over
    // 10000 frames at 44100 Hz are 441 Hz.
    return crossings * sample_rate / (last - first);
}

void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mg_test
