// Automation scripts: parsed and checked whole before anything runs.
#include "engine/automation/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] {
        eng::Script script;
        std::string error;
        eng::parse_script(mg_fuzz::text(data, size), "fuzz.txt", script, error);
    });
}
