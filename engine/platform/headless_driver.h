#pragma once
#include <optional>

namespace eng {

class Engine;
class ScriptRunner;

// Steps the game at a fixed frame time with no window, GPU or sound card, so a run is the same
// on every machine: same script and seed, same log.
class HeadlessDriver {
public:
    // `script` may be null; `seconds` unset runs until the script ends (or forever without one).
    // Returns the process exit code.
    int run(Engine& engine, ScriptRunner* script, float dt, std::optional<double> seconds);
};

}  // namespace eng
