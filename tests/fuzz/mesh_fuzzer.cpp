// Mesh files (".mesh"): a text header with counts, then vertices, UVs and sub-mesh indices.
#include "engine/render/mesh.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = mg_fuzz::text(data, size);
    if (mg_fuzz::tolerating_known_faults() && mg_fuzz::mesh_counts_beyond_text(text)) return 0;
    return mg_fuzz::feed([&] { eng::Mesh::parse(text, "fuzz.mesh"); });
}
