#pragma once
#include <cstdint>
#include <string>

namespace eng {

// minigolf-editor SCENE.json --script EDIT.txt [--out FILE] [--seed N] [--assets DIR] [--data DIR]
struct EditorOptions {
    bool help = false;
    std::string scene;        // the scene file to edit
    std::string script;       // the edit script; empty: the window
    std::string out;          // where the edited scene goes; empty: back to `scene`
    uint64_t seed = 1;        // the engine's random generator: same script and seed, same scene
    std::string assets_dir;   // templates and resources; empty: the built-in location
    std::string data_dir;     // the settings store's folder; empty: the per-user default
    float dt = 1.0f / 60.0f;  // one edit-mode or play-mode frame, seconds
};

// False with a one-line reason for unknown options, missing values, a malformed seed, or a
// missing scene.
bool parse_editor_options(int argc, const char* const* argv, EditorOptions& out,
                          std::string& error);
const char* editor_help();

}  // namespace eng
