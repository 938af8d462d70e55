// Textures and sprites: PNG of any colour type and depth.
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] { eng::Texture::decode_png(mg_fuzz::bytes(data, size), "fuzz.png"); });
}
