// Templates: a scene file with one root, found by resource name beside the game's own and
// copied into a world with the game's systems, which then runs a few frames.
#include "tests/fuzz/world_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = mg_fuzz::text(data, size);
    if (mg_fuzz::hits_known_world_fault(text)) return 0;
    return mg_fuzz::feed([&] {
        mg_fuzz::GameWorld game("Fuzz_Template.json", text);
        // A broken template is logged as a content error and gives no object.
        game.world().resources().instantiate(game.world(), "Fuzz_Template", {1, 2, 3}, {});
        game.frames(3);
    });
}
