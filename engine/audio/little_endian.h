/*
 * Builds and splits 16-bit and 32-bit values byte by byte with shifts, lowest byte first, and
 * appends four-character tags.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Little-endian fields of RIFF files, independent of the host's byte order.
inline uint16_t read_le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t read_le32(const uint8_t* p) {
    // Widened to unsigned before shifting, since a top byte of 128 or more would not fit a signed
    // int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void append_le16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void append_le32(std::vector<uint8_t>& out, uint32_t v) {
    append_le16(out, v & 0xFFFF);
    append_le16(out, v >> 16);
}
inline void append_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace eng
