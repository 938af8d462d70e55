#include "engine/platform/run_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace eng {

namespace {

template <class T>
bool parse_number(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

const char* run_options_help() {
    return "Usage: minigolf [options]\n"
           "  --headless         run with no window, GPU or sound card, at a fixed frame time\n"
           "  --script FILE      drive the game from an automation script (see docs/automation.md)\n"
           "  --seed N           seed of the game's random generator (default 1 when headless)\n"
           "  --dt SECONDS       frame time of the headless runner (default 1/60)\n"
           "  --data DIR         folder of the settings file (default: the per-user data folder)\n"
           "  --assets DIR       folder of the designer content (default: the built-in one)\n"
           "  --scene N          start scene index (default 0)\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --screenshot FILE  write a PNG of the last frame on exit (window build)\n"
           "  --stats            print fps, ms per frame, draw calls, triangles and state changes\n"
           "                     per frame once a second (window build)\n"
           "  --help             show this text\n"
           "Exit codes: 0 done, 1 an expectation failed, 2 bad arguments or script, 3 content error.\n";
}

bool parse_run_options(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--script" || arg == "--data" || arg == "--assets" || arg == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(arg) + " needs a non-empty value";
                return false;
            }
            std::string& target = arg == "--script" ? out.script
                                  : arg == "--data" ? out.data_dir
                                  : arg == "--assets" ? out.assets_dir : out.screenshot;
            target = v;
        } else if (arg == "--seed") {
            uint64_t seed;
            if (!value(v)) return false;
            if (!parse_number(v, seed)) {
                error = "--seed needs a non-negative integer, not '" + std::string(v) + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--dt") {
            float dt;
            if (!value(v)) return false;
            if (!parse_number(v, dt) || !std::isfinite(dt) || dt <= 0.0f || dt > 1.0f) {
                error = "--dt needs seconds in (0, 1], not '" + std::string(v) + "'";
                return false;
            }
            out.dt = dt;
        } else if (arg == "--scene") {
            int scene;
            if (!value(v)) return false;
            if (!parse_number(v, scene) || scene < 0) {
                error = "--scene needs a scene index >= 0, not '" + std::string(v) + "'";
                return false;
            }
            out.scene = scene;
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return false;
            if (!parse_number(v, s) || !std::isfinite(s) || s < 0.0) {
                error = "--seconds needs a time >= 0, not '" + std::string(v) + "'";
                return false;
            }
            out.seconds = s;
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace eng
