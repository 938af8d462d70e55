#include "engine/audio/ogg_decoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/content_error.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {

namespace {

const char* vorbis_error_text(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_unexpected_eof:
            return "file ends inside the headers (cut short?)";
        case VORBIS_invalid_setup:
            return "invalid Vorbis setup header";
        case VORBIS_invalid_stream:
            return "not an Ogg Vorbis stream";
        case VORBIS_missing_capture_pattern:
            return "Ogg page capture pattern missing";
        case VORBIS_invalid_stream_structure_version:
            return "unknown Ogg stream structure version";
        case VORBIS_continued_packet_flag_invalid:
            return "invalid Ogg continued-packet flag";
        case VORBIS_incorrect_stream_serial_number:
            return "Ogg stream serial number changes";
        case VORBIS_invalid_first_page:
            return "invalid first Ogg page";
        case VORBIS_bad_packet_type:
            return "bad Vorbis packet type";
        case VORBIS_cant_find_last_page:
            return "cannot find the last Ogg page";
        case VORBIS_seek_failed:
            return "seek failed";
        case VORBIS_ogg_skeleton_not_supported:
            return "Ogg skeleton streams are not supported";
        case VORBIS_feature_not_supported:
            return "uses a Vorbis feature this decoder lacks (floor 0)";
        default:
            return "damaged Ogg Vorbis data";
    }
}

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

DecodedAudio decode_ogg(std::span<const uint8_t> bytes, const std::string& source) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw ContentError(source + ": Ogg file is too large");
    // The decoder allocates only from this arena, grown until the stream's setup fits. It is
    // ours to free whatever happens inside the decoder (on some damaged streams its own
    // allocations leak), and a damaged header asking for absurd tables fails at the cap
    // instead of taking the memory.
    constexpr size_t kFirstArena = 256u << 10, kMaxArena = 32u << 20;
    std::vector<char> arena(kFirstArena);
    std::unique_ptr<stb_vorbis, Closer> v;
    int error = 0;
    for (;;) {
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        v.reset(
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
        if (v || error != VORBIS_outofmem || arena.size() >= kMaxArena) break;
        arena.assign(arena.size() * 2, 0);
    }
    if (!v) throw ContentError(source + ": " + vorbis_error_text(error));
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels != 1 && info.channels != 2)
        throw ContentError(source + ": Ogg Vorbis has " + std::to_string(info.channels) +
                           " channels; only mono and stereo are supported");
    if (info.sample_rate < 1000 || info.sample_rate > 768000)
        throw ContentError(source + ": Ogg Vorbis sample rate " + std::to_string(info.sample_rate) +
                           " Hz is out of range");

    DecodedAudio out;
    out.channels = info.channels;
    out.sample_rate = static_cast<int>(info.sample_rate);
    // The length from the last page is only a hint: a damaged file may lie about it.
    unsigned hint = stb_vorbis_stream_length_in_samples(v.get());
    if (hint > 0 && hint < (1u << 28))
        out.samples.reserve(static_cast<size_t>(hint) * info.channels);
    constexpr int kChunkFrames = 4096;
    std::vector<float> chunk(kChunkFrames * info.channels);
    for (;;) {
        int got = stb_vorbis_get_samples_float_interleaved(v.get(), info.channels, chunk.data(),
                                                           static_cast<int>(chunk.size()));
        if (got <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (out.samples.empty()) throw ContentError(source + ": Ogg Vorbis stream holds no samples");
    // Lossy coding overshoots full scale a little; damaged packets can decode to garbage.
    for (float& s : out.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return out;
}

}  // namespace eng
