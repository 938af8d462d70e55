#pragma once
// The world every engine and game test starts from: the services a World needs, owned here, a
// quiet in-memory log, and a settings file of its own in a temporary folder that goes with the
// test. Folder rigs build on it (physics, interface, course pieces) instead of wiring their own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "tests/kit/temp_dir.h"

namespace kit {

using Lines = std::vector<std::string>;

inline constexpr float kFrame = 1.0f / 60.0f;

class TestWorld {
public:
    TestWorld();
    virtual ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    eng::World& world() { return *world_; }
    const eng::World& world() const { return *world_; }
    eng::Log& log() { return log_; }
    const eng::Log& log() const { return log_; }
    eng::Random& random() { return random_; }
    eng::InputState& input() { return input_; }
    eng::SettingsStore& settings() { return settings_; }
    // The test's own folder; the settings file is settings.json in it.
    const TempDir& dir() const { return dir_; }

    // Whole frames of `dt` seconds, each ended for the input as the window ends it.
    void frames(int n, float dt = kFrame);
    // Whole frames of `dt` until `seconds` have passed (rounded to the nearest frame).
    void simulate(double seconds, float dt = kFrame);

    // Log lines since the last take(), then forgets them.
    Lines take();
    // Lines that contain `needle`, in order.
    Lines lines_with(std::string_view needle) const;
    // Whether exactly this line was logged (since the last take()).
    bool logged(std::string_view line) const;

    // What a fresh process would read back from the settings file.
    int saved_int(const std::string& key, int fallback) const;

    // Tears the world down now (every component hears on_disable and on_destroy), for a rig
    // whose systems die before this base does, or a test of what is left afterwards.
    void destroy_world() { world_.reset(); }

private:
    TempDir dir_;
    eng::Log log_;
    eng::Random random_;
    eng::InputState input_;
    eng::SettingsStore settings_{log_};
    std::unique_ptr<eng::World> world_;
};

// Index of `line` in `lines`, or -1; for order assertions.
int index_of(const Lines& lines, const std::string& line);

}  // namespace kit
