/*
 * Builds the headless world a fuzz input is loaded into. One scratch folder serves the whole
 * process: each GameWorld empties it, then lays out settings and an optional extra resource, so
 * inputs do not see each other's saved files. Two worlds must not be alive together, as the second
 * would wipe the first one's files.
 */
#include "tests/fuzz/world_fuzzing.h"

#include <cstdlib>

#include "app/game_systems.h"

namespace mg_fuzz {

namespace {

const Scratch& scratch() {
    static const Scratch s;
    return s;
}

}  // namespace

}  // namespace mg_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The 1 replaces a value inherited from the environment.
    setenv("MG_URL_OPENER", "true", 1);
    return 0;
}

namespace mg_fuzz {

bool hits_known_world_fault(std::string_view text) {
    if (!tolerating_known_faults()) return false;
    // The name matches anywhere in the text, even inside an unrelated string.
    return text.find("Enable_Track") != std::string_view::npos || nests_deeper_than(text, 1000);
}

GameWorld::GameWorld(const std::string& extra_file, std::string_view contents) {
    scratch().clear();
    engine_.log().set_echo(false);
    add_game_systems(engine_, true);
    std::filesystem::create_directories(scratch().dir() / "data");
    engine_.settings().open(scratch().dir() / "data" / eng::SettingsStore::kFileName);
    if (!extra_file.empty()) {
        std::filesystem::create_directories(scratch().dir() / "resources");
        scratch().write("resources/" + extra_file, contents);
        world().resources().add_root(scratch().dir() / "resources");
    }
    world().resources().add_root(assets_dir());
}

void GameWorld::frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(1.0f / 60.0f);
}

}  // namespace mg_fuzz
