// Textures and sprites: PNG of any colour type and depth.
#include <zlib.h>

#include <vector>

#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// libpng is not instrumented, so libFuzzer cannot learn its chunk checksums: nearly every
// mutation would die at the first one. The target also decodes a copy with every chunk's CRC
// made right, which lets mutations reach the chunk and pixel code behind it.
std::vector<uint8_t> with_chunk_crcs_fixed(std::span<const uint8_t> png) {
    std::vector<uint8_t> out(png.begin(), png.end());
    for (size_t at = 8; at + 12 <= out.size();) {
        const size_t length = (size_t(out[at]) << 24) | (size_t(out[at + 1]) << 16) |
                              (size_t(out[at + 2]) << 8) | out[at + 3];
        if (length > out.size() - at - 12) break;
        const uLong crc = crc32(0, out.data() + at + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            out[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += length + 12;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = mg_fuzz::bytes(data, size);
    mg_fuzz::feed([&] { eng::Texture::decode_png(input, "fuzz.png"); });
    const auto fixed = with_chunk_crcs_fixed(input);
    return mg_fuzz::feed([&] { eng::Texture::decode_png(fixed, "fuzz.png"); });
}
