// Material files (".mat"): JSON naming a shader, colours and a texture.
#include "engine/render/material.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] { eng::Material::parse(mg_fuzz::text(data, size), "fuzz.mat"); });
}
