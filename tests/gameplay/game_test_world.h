/*
 * Each instance owns a temporary directory, the services and a world that is given pointers to
 * them. A test advances time through frames() or simulate(), then looks at the log or at what
 * reached the settings file.
 */
#pragma once
// A world with the engine services the game's components use, on a fresh settings file, stepped
// at 60 frames per second.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

class GameTestWorld {
public:
    GameTestWorld() {
        static int counter = 0;
        // The process id separates test processes running side by side, the counter separates
        // worlds within one process.
        dir = std::filesystem::temp_directory_path() /
              ("mg-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        log.set_echo(false);
        settings.open(dir / "settings.json");
        world = std::make_unique<eng::World>(eng::WorldServices{&log, &random, &settings, &input});
    }
    ~GameTestWorld() {
        // The world goes first, while its services and the directory still exist.
        world.reset();
        std::filesystem::remove_all(dir);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->step_frame(1.0f / 60.0f);
            input.end_frame();
        }
    }
    // Rounds to the nearest whole frame: 0.5 seconds gives 30 frames.
    void simulate(float seconds) { frames(int(seconds * 60.0f + 0.5f)); }

    bool logged(const std::string& line) const {
        for (const auto& l : log.lines())
            if (l == line) return true;
        return false;
    }

    // What a fresh process would read back from the file.
    int saved_int(const std::string& key, int fallback) const {
        eng::Log quiet;
        quiet.set_echo(false);
        eng::SettingsStore reread(quiet);
        reread.open(dir / "settings.json");
        return reread.get_int(key, fallback);
    }

    std::filesystem::path dir;
    eng::Log log;
    eng::Random random;
    // Has to stay below log, which it is constructed with: members are initialised in order of
    // declaration.
    eng::SettingsStore settings{log};
    eng::InputState input;
    std::unique_ptr<eng::World> world;
};
