// Sounds and music in Ogg Vorbis, decoded whole in the decoder's blocks.
#include "engine/audio/ogg_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] { eng::decode_ogg(mg_fuzz::bytes(data, size), "fuzz.ogg"); });
}
