#include "engine/audio/ogg_length.h"

#include <cstring>

namespace eng {

namespace {

constexpr size_t kPageHeader = 27;  // fixed part of an Ogg page header

uint64_t le(std::span<const uint8_t> b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

bool page_at(std::span<const uint8_t> b, size_t at) {
    return at + kPageHeader <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0 &&
           b[at + 4] == 0;
}

}  // namespace

std::optional<size_t> ogg_stream_frames(std::span<const uint8_t> bytes) {
    if (!page_at(bytes, 0)) return std::nullopt;
    const uint64_t serial = le(bytes, 14, 4);
    for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!page_at(bytes, at) || le(bytes, at + 14, 4) != serial) continue;
        const uint64_t granule = le(bytes, at + 6, 8);
        // -1 marks a page on which no packet ends, 0 the header pages; look further back.
        if (granule == ~uint64_t{0} || granule == 0) continue;
        if (granule > (uint64_t{1} << 40)) return std::nullopt;
        return static_cast<size_t>(granule);
    }
    return std::nullopt;
}

}  // namespace eng
