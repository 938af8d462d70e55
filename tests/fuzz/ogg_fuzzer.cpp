// Sounds and music in Ogg Vorbis, decoded whole in the decoder's blocks.
#include <ogg/ogg.h>

#include <vector>

#include "engine/audio/ogg_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// libogg and libvorbis are not instrumented, so libFuzzer cannot learn the page checksums:
// nearly every mutation would lose its page. The target also decodes a copy with every page's
// CRC made right, which lets mutations reach the Vorbis packets.
std::vector<uint8_t> with_page_crcs_fixed(std::span<const uint8_t> ogg) {
    std::vector<uint8_t> out(ogg.begin(), ogg.end());
    for (size_t at = 0; at + 27 <= out.size();) {
        const size_t segments = out[at + 26];
        if (at + 27 + segments > out.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += out[at + 27 + i];
        if (at + 27 + segments + body > out.size()) break;
        ogg_page page{out.data() + at, static_cast<long>(27 + segments),
                      out.data() + at + 27 + segments, static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        at += 27 + segments + body;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = mg_fuzz::bytes(data, size);
    mg_fuzz::feed([&] { eng::decode_ogg(input, "fuzz.ogg"); });
    const auto fixed = with_page_crcs_fixed(input);
    return mg_fuzz::feed([&] { eng::decode_ogg(fixed, "fuzz.ogg"); });
}
