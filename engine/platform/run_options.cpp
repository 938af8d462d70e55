/*
 * Reads the command line into a RunOptions in one walk from left to right, a branch for each
 * option. Numbers, sizes and insets are parsed into locals and copied to the caller's struct only
 * once the whole text has parsed and the range holds. The first bad argument ends the walk with
 * its reason in `error`; what earlier options wrote stays in `out`, so `out` is meant for use only
 * after a true result. Fields that no option names keep the value the caller passed in, and a
 * repeated option overrides its earlier value.
 */
#include "engine/platform/run_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace eng {

namespace {

// Accepts the text only if the whole of it is one number. from_chars stops at the first character
// it cannot use, so "12px" reads 12 but ends before the 'p' and fails the pointer check. Empty
// text, a leading space, a leading '+' and a number too large for T fail as well. `out` may
// already be written when the result is false, as with "12px", so callers pass a local.
template <class T>
bool parse_number(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "WxH", each side 64..16384 pixels.
bool parse_size(std::string_view text, int& width, int& height) {
    // Splits at the first 'x': in "1280x720" it is at 4, leaving "1280" and "720". With "1x2x3"
    // the second part is "2x3", which parse_number rejects.
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !parse_number(text.substr(0, x), w) ||
        !parse_number(text.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
        return false;
    // Both sides are written together and only here, so a bad height cannot leave a new width
    // beside the old height.
    width = w;
    height = h;
    return true;
}

// "L,T,R,B", each 0..16384 pixels.
bool parse_insets(std::string_view text, SafeInsets& out) {
    // Filled side by side and copied out only when all four are good.
    SafeInsets read;
    int* sides[] = {&read.left, &read.top, &read.right, &read.bottom};
    for (int* side : sides) {
        // The last side takes all the text that is left, so a fifth value leaves a comma in it and
        // fails as a number. Too few values run out of commas instead: "0,90,0" reads 0 and 90,
        // then finds no comma after the third value and is refused.
        const bool last = side == &read.bottom;
        const size_t end = last ? text.size() : text.find(',');
        if (end == std::string_view::npos || !parse_number(text.substr(0, end), *side) ||
            *side < 0 || *side > 16384)
            return false;
        // Drops the value and its comma. The last side has no comma after it, and removing one
        // more character than the text holds would be undefined.
        text.remove_prefix(last ? end : end + 1);
    }
    out = read;
    return true;
}

}  // namespace

const char* run_options_help() {
    return "Usage: minigolf [options]\n"
           "  --headless         run with no window, GPU or sound card, at a fixed frame time\n"
           "  --script FILE      drive the game from an automation script (docs/automation.md)\n"
           "  --seed N           seed of the game's random generator (default 1 when headless)\n"
           "  --dt SECONDS       frame time of the headless runner, 0.0001 to 1 (default 1/60)\n"
           "  --data DIR         folder of the settings file (default: the per-user data folder)\n"
           "  --assets DIR       folder of the designer content (default: the built-in one)\n"
           "  --scene N          start scene index (default 0)\n"
           "  --seconds S        stop after S seconds of game time, 0 to 1000000\n"
           "  --screenshot FILE  write a PNG of the last frame on exit (window build)\n"
           "  --size WxH         screen size in pixels, each side 64..16384 (default 1280x720)\n"
           "  --safe-insets L,T,R,B  a display cut-out's reach from each edge, pixels 0..16384\n"
           "  --show-fps         turn the frame-rate label on (remembered; the setting Show_Fps)\n"
           "  --ads MODE         rewarded videos: ready (default), never, skip or fail\n"
           "  --stats            print fps, ms per frame, draw calls, triangles and state changes\n"
           "                     per frame once a second (window build)\n"
           "  --help             show this text\n"
           "Exit codes: 0 done, 1 an expectation failed, 2 bad arguments or script,\n"
           "  3 content error, 4 done but the settings could not be saved.\n";
}

// Starts at 1 because argv[0] is the program's name.
bool parse_run_options(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. The value is taken whatever it looks like: "--script
        // --headless" names a file called "--headless". It sets `error` itself, so callers just
        // return false.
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
        } else if (arg == "--show-fps") {
            out.show_fps = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes the call
            // fail.
            out.help = true;
        } else if (arg == "--script" || arg == "--data" || arg == "--assets" || arg == "--screenshot") {
            if (!value(v)) return false;
            // An empty string in these fields means the option was not given, so accepting one
            // would silently ignore the option.
            if (v.empty()) {
                error = std::string(arg) + " needs a non-empty value";
                return false;
            }
            std::string& target = arg == "--script" ? out.script
                                  : arg == "--data" ? out.data_dir
                                  : arg == "--assets" ? out.assets_dir : out.screenshot;
            target = v;
            // A folder opens as an empty file, which would run as an empty script.
            std::error_code ec;
            // Tests out.script, so it has to come after the assignment. The error_code overload
            // keeps a path that cannot be examined from throwing; such a path passes here.
            if (arg == "--script" && std::filesystem::is_directory(out.script, ec)) {
                error = "--script needs a file, '" + out.script + "' is a folder";
                return false;
            }
        } else if (arg == "--seed") {
            uint64_t seed;
            if (!value(v)) return false;
            // Reading into an unsigned type makes from_chars refuse a minus sign, and a value
            // above 64 bits fails too.
            if (!parse_number(v, seed)) {
                error = "--seed needs a non-negative integer, not '" + std::string(v) + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--dt") {
            float dt;
            if (!value(v)) return false;
            // The range is tested as "not inside" rather than "outside" because from_chars reads
            // "nan", and a NaN fails every comparison. Written as dt < min || dt > max, it would
            // get through.
            if (!parse_number(v, dt) || !(dt >= kMinFrameTime && dt <= kMaxFrameTime)) {
                error = "--dt needs seconds from 0.0001 to 1, not '" + std::string(v) + "'";
                return false;
            }
            out.dt = dt;
        } else if (arg == "--scene") {
            int scene;
            if (!value(v)) return false;
            // Only the lower bound is checked here; an index past the last scene passes.
            if (!parse_number(v, scene) || scene < 0) {
                error = "--scene needs a scene index >= 0, not '" + std::string(v) + "'";
                return false;
            }
            out.scene = scene;
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            auto mode = parse_stand_in_ads_mode(v);
            if (!mode) {
                error = "--ads needs ready, never, skip or fail, not '" + std::string(v) + "'";
                return false;
            }
            out.ads = *mode;
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return false;
            // Refuses NaN in the same way as --dt, and "inf" through the upper bound. 0 is valid
            // and stops the window loop before its first frame.
            if (!parse_number(v, s) || !(s >= 0.0 && s <= kMaxRunSeconds)) {
                error = "--seconds needs a time from 0 to 1000000, not '" + std::string(v) + "'";
                return false;
            }
            out.seconds = s;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parse_size(v, out.width, out.height)) {
                error = "--size needs WxH, each side 64..16384 pixels, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--safe-insets") {
            if (!value(v)) return false;
            if (!parse_insets(v, out.safe_insets)) {
                error = "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM, each 0..16384 pixels, not '" +
                        std::string(v) + "'";
                return false;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace eng
