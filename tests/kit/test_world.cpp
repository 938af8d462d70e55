/*
 * Steps a world over services it owns and keeps the log for assertions, while saved values are
 * checked through a second store opened on the same file.
 */
#include "tests/kit/test_world.h"

namespace kit {

TestWorld::TestWorld() : dir_("mg-world") {
    log_.set_echo(false);
    settings_.open(dir_.path() / eng::SettingsStore::kFileName);
    world_ = std::make_unique<eng::World>(eng::WorldServices{log_, random_, settings_, input_});
}

// The world goes first, while the services its components may still use are alive.
TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        world_->step_frame(dt);
        // Ending input after the step lets that step see keys set before the call.
        input_.end_frame();
    }
}

void TestWorld::simulate(double seconds, float dt) {
    // Adding 0.5 before the cast rounds to nearest: 0.25 s gives 15 frames.
    frames(static_cast<int>(seconds / dt + 0.5), dt);
}

Lines TestWorld::take() {
    Lines out = log_.lines();
    log_.clear_history();
    return out;
}

Lines TestWorld::lines_with(std::string_view needle) const {
    Lines out;
    for (const auto& l : log_.lines())
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

bool TestWorld::logged(std::string_view line) const {
    for (const auto& l : log_.lines())
        if (l == line) return true;
    return false;
}

int TestWorld::saved_int(const std::string& key, int fallback) const {
    // A log of its own keeps messages from this reread out of the history and error count under
    // test.
    eng::Log quiet;
    quiet.set_echo(false);
    eng::SettingsStore reread(quiet);
    reread.open(dir_.path() / eng::SettingsStore::kFileName);
    return reread.get_int(key, fallback);
}

int index_of(const Lines& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

}  // namespace kit
