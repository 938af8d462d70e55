// The game executable: a window by default, or the headless runner with --headless.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/register_types.h"
#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/run_options.h"

namespace {

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    eng::RunOptions opts;
    std::string error;
    if (!eng::parse_run_options(argc, argv, opts, error)) {
        std::fprintf(stderr, "minigolf: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    if (opts.help) {
        std::fputs(eng::run_options_help(), stdout);
        return eng::kExitDone;
    }
    if (!opts.headless) {
        std::fprintf(stderr, "minigolf: this build has no window yet; run with --headless\n");
        return eng::kExitBadArguments;
    }

    register_all_types();

    eng::Script script;
    if (!opts.script.empty()) {
        std::string text;
        if (!read_file(opts.script, text)) {
            std::fprintf(stderr, "minigolf: cannot read script '%s'\n", opts.script.c_str());
            return eng::kExitBadArguments;
        }
        if (!eng::parse_script(text, opts.script, script, error)) {
            std::fprintf(stderr, "minigolf: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }

    eng::Engine engine;
    eng::EngineDef def;
    def.assets_dir = opts.assets_dir.empty() ? MG_ASSETS_DIR : opts.assets_dir;
    def.data_dir = opts.data_dir.empty() ? eng::SettingsStore::default_data_dir() : std::filesystem::path(opts.data_dir);
    def.seed = opts.seed.value_or(1);
    def.start_scene = opts.scene;

    std::unique_ptr<eng::ScriptRunner> runner;
    if (!opts.script.empty()) {
        runner = std::make_unique<eng::ScriptRunner>(std::move(script), engine.world(), eng::ScriptHooks{}, opts.dt);
        if (!runner->check_names(error)) {
            std::fprintf(stderr, "minigolf: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
    }
    if (!engine.start(def)) return eng::kExitContentError;

    int code = eng::HeadlessDriver().run(engine, runner.get(), opts.dt, opts.seconds);
    engine.settings().save();
    engine.log().flush();
    return code;
}
