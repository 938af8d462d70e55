// Scene files: parsed and checked against the game's registered classes and the real assets,
// built into a world with the game's systems (physics, interface, services, sound) and stepped a
// few frames, so every component's creation, after-load and first frames run on the result.
#include "tests/fuzz/world_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = mg_fuzz::text(data, size);
    if (mg_fuzz::hits_known_world_fault(text)) return 0;
    return mg_fuzz::feed([&] {
        mg_fuzz::GameWorld game;
        eng::SceneData scene = eng::parse_scene(text, "fuzz.json", &game.world().resources());
        eng::build_scene(game.world(), scene);
        game.world().send_after_load();
        game.frames(3);
    });
}
