/*
 * Runs the game headless in a private data folder and steps it in two ways: directly, one frame at
 * a time, while waiting, and through one-line scripts for taps and keys. Both ways end in
 * `sample_memory`, which records nothing until `end_warm_up` has been called. `broken_` is never
 * reset, and once it is set the waits return false without stepping further. `start` has to
 * succeed before the other calls are of use.
 */
#include "bench/soak/soak_session.h"

#include <unistd.h>

#include <utility>

#include "app/game_systems.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/headless_driver.h"
#include "engine/ui/ui_query.h"

namespace {

constexpr uint64_t kFramesPerSample = 3600;

}  // namespace

// The process id in the folder name keeps soaks running at the same time out of each other's data.
SoakSession::SoakSession(uint64_t seed)
    : data_(std::filesystem::temp_directory_path() / ("mg-soak-" + std::to_string(getpid()))),
      started_(std::chrono::steady_clock::now()),
      seed_(seed) {
    // An hour's lines would drown the report; the history is kept as in a player's run.
    engine_.log().set_echo(false);
    add_game_systems(engine_, true);
}

SoakSession::~SoakSession() {
    // The error_code overload hands back a file system failure instead of throwing it, which must
    // not happen out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

bool SoakSession::start() {
    std::error_code ignored;
    // Clears what an earlier process with the same id may have left, so that the game starts
    // without saved data. The clock is then restarted, so the real minutes count from here and not
    // from construction.
    std::filesystem::remove_all(data_, ignored);
    started_ = std::chrono::steady_clock::now();
    if (!engine_.start({MG_ASSETS_DIR, data_, seed_, 0})) {
        broken_ = true;
        return false;
    }
    // The start is the game with its first scene loaded, as a player's run begins.
    start_kb_ = MemoryTrend::resident_kb();
    return true;
}

void SoakSession::end_warm_up() {
    warm_ = true;
    warm_up_frames_ = world().time().frame_count;
    // With `warm_` set and the due frame at 0, the gate in `sample_memory` is open, so the first
    // sample is taken at once.
    next_sample_frame_ = 0;
    sample_memory();
}

double SoakSession::real_minutes() const {
    return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() -
                                                         started_)
        .count();
}

void SoakSession::sample_memory() {
    if (!warm_ || world().time().frame_count < next_sample_frame_) return;
    double now = real_minutes();
    memory_.add(now, MemoryTrend::resident_kb());
    heap_.add(now, MemoryTrend::heap_in_use_kb());
    // Counted from the frame of this sample, not from the one that was due: a sample taken late,
    // at frame 10100, puts the next at 13700 or after. Samples are spaced by game frames but
    // stamped with real minutes.
    next_sample_frame_ = world().time().frame_count + kFramesPerSample;
}

void SoakSession::frame() {
    // The count is compared across the step, so only an error raised by this frame breaks the
    // session.
    size_t errors = world().content_error_count();
    engine_.step(kFrameTime);
    if (world().content_error_count() > errors) broken_ = true;
    sample_memory();
}

bool SoakSession::wait_for(const std::function<bool()>& done, double seconds) {
    // Rounds to the nearest frame. As a float, 1/60 is slightly too large, so 0.5 s comes to just
    // under 30 frames, and plain truncation would give 29.
    long frames = long(seconds / kFrameTime + 0.5);
    for (long f = 0; f < frames && !broken_; ++f) {
        if (done()) return true;
        frame();
    }
    // The last frame may have made `done` true, so it is checked once more; with `seconds` at 0
    // this is the only check.
    return !broken_ && done();
}

void SoakSession::wait(double seconds) {
    wait_for([] { return false; }, seconds);
}

bool SoakSession::on_screen(std::string_view name) {
    return eng::interface_screen_center(world(), name).has_value();
}

bool SoakSession::tap(std::string_view name, double seconds) {
    if (!wait_for([&] { return on_screen(name); }, seconds)) return false;
    return run_script("click " + std::string(name));
}

bool SoakSession::key(std::string_view name) {
    return run_script("key " + std::string(name));
}

bool SoakSession::run_script(const std::string& text) {
    std::string source = "soak step " + std::to_string(++scripts_run_);
    eng::Script script;
    std::string error;
    if (!eng::parse_script(text + "\n", source, script, error)) {
        log().error(error);
        broken_ = true;
        return false;
    }
    eng::ScriptHooks hooks;
    add_interface_hooks(hooks);
    eng::ScriptRunner runner(std::move(script), world(), std::move(hooks), kFrameTime);
    // The driver steps the engine itself, past `frame`, so the memory sample and the check for
    // content errors are made here afterwards.
    int code = eng::HeadlessDriver().run(engine_, &runner, kFrameTime, std::nullopt);
    sample_memory();
    if (code == eng::kExitContentError) broken_ = true;
    return code == eng::kExitDone;
}
