#pragma once
// A fresh headless game world for each input of the scene and template targets.
#include <string>
#include <string_view>

#include "engine/platform/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace mg_fuzz {

// libFuzzer's start-up hook, defined in world_fuzzing.cpp for every target linking it:
// registers the game's classes and points the web-address opener at a program that does
// nothing, as a fuzzed scene can press any button.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

// Whether the input would hit a known fault outside these targets' reach: the course scene's
// track switch freeing what the world still uses, or nesting past the parser's stack.
bool hits_known_world_fault(std::string_view text);

// An engine with the game's systems, headless, its settings in a scratch folder and the real
// assets as resources. `extra_file`, when named, is written into a resource root searched first.
class GameWorld {
public:
    explicit GameWorld(const std::string& extra_file = "", std::string_view contents = {});
    eng::World& world() { return engine_.world(); }
    void frames(int n);

private:
    eng::Engine engine_;
};

}  // namespace mg_fuzz
