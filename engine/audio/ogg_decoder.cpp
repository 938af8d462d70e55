#include "engine/audio/ogg_decoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/regular_file.h"
#include "engine/scene/content_error.h"

namespace eng {

// The decoder pulls bytes through these; there is no seek callback, so libvorbisfile takes the
// stream as it comes and never scans a damaged file for links it claims to have. Not in the
// anonymous namespace: OggDecoder::Stream holds one, and a member of an anonymous type draws
// -Wsubobject-linkage once this file is compiled inside another (unity builds).
struct OggMemoryReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

namespace {

size_t read_memory(void* into, size_t size, size_t count, void* source) {
    // libvorbisfile takes a short read with errno set for a read error, and errno may hold
    // anything left from earlier calls: the end of the bytes must read as the end.
    errno = 0;
    auto* r = static_cast<OggMemoryReader*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (r->bytes.size() - r->at) / size);
    if (items == 0) return 0;  // an empty span may have no data pointer at all
    std::memcpy(into, r->bytes.data() + r->at, items * size);
    r->at += items * size;
    return items;
}

size_t read_file(void* into, size_t size, size_t count, void* source) {
    // As above; SDL_RWread returns 0 at the end and on a fault alike, and only a fault leaves
    // an error, which libvorbisfile must see in errno.
    errno = 0;
    SDL_ClearError();
    const size_t got = SDL_RWread(static_cast<SDL_RWops*>(source), into, size, count);
    if (got == 0)
        if (const char* why = SDL_GetError(); why && *why) errno = EIO;
    return got;
}

// Whether the first logical stream holds its three header packets. When it does not the file
// was cut short, and saying so helps more than libvorbisfile's "not Vorbis".
bool holds_three_packets(std::span<const uint8_t> bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool started = false;
    int packets = 0;
    ogg_page page;
    ogg_packet packet;
    while (packets < 3 && ogg_sync_pageout(&sync, &page) == 1) {
        if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        if (ogg_stream_pagein(&stream, &page) != 0) continue;  // a page of another stream
        while (packets < 3 && ogg_stream_packetout(&stream, &packet) == 1) ++packets;
    }
    if (started) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets >= 3;
}

const char* open_error_text(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "invalid Vorbis header";
        case OV_EREAD:
            return "cannot be read";
        default:
            return "damaged Ogg Vorbis headers";
    }
}

}  // namespace

struct OggDecoder::Stream {
    OggMemoryReader reader;
    OggVorbis_File file{};
    ~Stream() { ov_clear(&file); }
};

OggDecoder::OggDecoder(std::span<const uint8_t> bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {
    open();
}

namespace {

// SDL's stdio would wait on a named pipe for ever: refused first, without blocking.
SDL_RWops* open_regular(const std::filesystem::path& file, const std::string& source) {
#ifdef __ANDROID__
    if (file.is_relative()) return SDL_RWFromFile(file.string().c_str(), "rb");
#endif
    RegularFile check;
    std::string why;
    if (check.open(file, why) != FileRead::Done)
        throw ContentError(source + ": cannot be opened (" + why + ")");
    return SDL_RWFromFile(file.string().c_str(), "rb");
}

}  // namespace

OggDecoder::OggDecoder(const std::filesystem::path& file, std::string source)
    : file_(open_regular(file, source)), source_(std::move(source)) {
    if (!file_) throw ContentError(source_ + ": cannot be opened (" + SDL_GetError() + ")");
    open();
}

void OggDecoder::CloseFile::operator()(SDL_RWops* file) const {
    SDL_RWclose(file);
}

OggDecoder::~OggDecoder() = default;

void OggDecoder::open() {
    stream_.reset();
    auto s = std::make_unique<Stream>();
    s->reader.bytes = bytes_;
    int code = 0;
    if (file_) {
        // Closed by file_, not by ov_clear; rewinding starts the same open file over.
        if (SDL_RWseek(file_.get(), 0, RW_SEEK_SET) != 0)
            throw ContentError(source_ + ": cannot be read (" + SDL_GetError() + ")");
        code = ov_open_callbacks(file_.get(), &s->file, nullptr, 0,
                                 ov_callbacks{read_file, nullptr, nullptr, nullptr});
    } else {
        code = ov_open_callbacks(&s->reader, &s->file, nullptr, 0,
                                 ov_callbacks{read_memory, nullptr, nullptr, nullptr});
    }
    if (code != 0) {
        // A failed open has cleared the file already, so ~Stream's ov_clear finds nothing to free.
        const bool cut = !file_ && bytes_.size() >= 4 &&
                         std::memcmp(bytes_.data(), "OggS", 4) == 0 && !holds_three_packets(bytes_);
        throw ContentError(
            source_ + ": " +
            (cut ? "file ends inside the headers (cut short?)" : open_error_text(code)));
    }
    const vorbis_info* info = ov_info(&s->file, -1);
    if (!info) throw ContentError(source_ + ": " + open_error_text(OV_EBADHEADER));
    if (info->channels != 1 && info->channels != 2)
        throw ContentError(source_ + ": Ogg Vorbis has " + std::to_string(info->channels) +
                           " channels; only mono and stereo are supported");
    if (info->rate < 1000 || info->rate > 768000)
        throw ContentError(source_ + ": Ogg Vorbis sample rate " + std::to_string(info->rate) +
                           " Hz is out of range");
    channels_ = info->channels;
    sample_rate_ = static_cast<int>(info->rate);
    stream_ = std::move(s);
}

void OggDecoder::rewind() {
    open();
}

size_t OggDecoder::read(std::span<float> out) {
    const size_t want = out.size() / static_cast<size_t>(channels_);
    size_t done = 0;
    while (done < want && stream_) {
        float** pcm = nullptr;
        int link = 0;
        const int ask = static_cast<int>(std::min<size_t>(want - done, 4096));
        long got = ov_read_float(&stream_->file, &pcm, ask, &link);
        if (got == OV_HOLE) continue;  // a lost or damaged page: the decoder resynchronises
        if (got <= 0) {
            // The end, or damage it cannot get past: keep what was decoded.
            stream_.reset();
            break;
        }
        const vorbis_info* info = ov_info(&stream_->file, -1);
        if (!info || info->channels != channels_ || info->rate != sample_rate_)
            throw ContentError(source_ + ": a chained Ogg stream changes its channels or rate");
        // Lossy coding overshoots full scale a little; damaged packets can decode to garbage.
        for (long f = 0; f < got; ++f)
            for (int c = 0; c < channels_; ++c) {
                float v = pcm[c][f];
                out[(done + f) * channels_ + c] =
                    std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
        done += static_cast<size_t>(got);
    }
    return done;
}

DecodedAudio decode_ogg(std::span<const uint8_t> bytes, const std::string& source) {
    OggDecoder decoder(bytes, source);
    DecodedAudio out;
    out.channels = decoder.channels();
    out.sample_rate = decoder.sample_rate();
    const size_t max_samples =
        static_cast<size_t>(kMaxDecodedOggSeconds) * out.sample_rate * out.channels;
    std::vector<float> block(4096 * static_cast<size_t>(out.channels));
    while (size_t frames = decoder.read(block)) {
        const size_t n = frames * out.channels;
        if (out.samples.size() + n > max_samples)
            throw ContentError(source + ": Ogg Vorbis stream is longer than " +
                               std::to_string(kMaxDecodedOggSeconds / 60) + " minutes");
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + n);
    }
    if (out.samples.empty()) throw ContentError(source + ": Ogg Vorbis stream holds no samples");
    return out;
}

}  // namespace eng
