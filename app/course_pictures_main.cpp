// minigolf-course-pictures: loads each level into the game, draws its course from straight above
// with the game's renderer (offscreen when there is no display) and writes one PNG a level and,
// with --sheet, one contact sheet of them all. tools/README.md tells how designers use it.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/contact_sheet.h"
#include "app/game_systems.h"
#include "app/top_down_picture.h"
#include "engine/automation/exit_code.h"
#include "engine/platform/engine.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/gl/gl_ui_painter.h"
#include "engine/window/sdl_window.h"
#include "game_core/saved_keys.h"

namespace {

constexpr const char* kHelp =
    "Usage: minigolf-course-pictures [options]\n"
    "  --out DIR       folder for one picture a level, course_NN.png (default course_pictures)\n"
    "  --sheet FILE    also write a contact sheet of every picture, labelled with the levels\n"
    "  --levels A-B    the levels to draw, 1..50 (default 1-50); --levels N draws one\n"
    "  --tile N        picture size, N x N pixels, 64..2048 (default 256)\n"
    "  --columns N     pictures a row on the sheet, 1..50 (default 10)\n"
    "  --assets DIR    folder of the designer content (default: the built-in one)\n"
    "  --scene N       the course scene's index in the build list (default 3)\n"
    "  --help          show this text\n"
    "Exit codes: 0 done, 2 bad arguments, 3 a content error or a level without its course.\n";

// The defaults repeat those in kHelp, so change both together. first and last are both drawn;
// parse keeps them within 1..50 and in order, and run relies on that.
struct Options {
    std::string out = "course_pictures";
    std::string sheet;
    int first = 1, last = 50;
    int tile = 256;
    int columns = 10;
    std::string assets = MG_ASSETS_DIR;
    int scene = 3;
};

// Takes the whole text as a decimal integer in lo..hi, both ends included. from_chars accepts no
// leading space or plus sign, and the check on its end pointer refuses trailing characters, as in
// "12x". out is written only on success.
bool number(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// False with a one-line reason; `help` set for --help.
bool parse(int argc, char** argv, Options& o, bool& help, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still fails, and
            // main then prints that error instead of the help.
            help = true;
            continue;
        }
        // From here on an argument is taken as a name followed by its value, so the last word on
        // the line cannot stand alone.
        if (i + 1 >= argc) {
            error = std::string(arg) +
                    (arg.rfind("--", 0) == 0 ? " needs a value" : ": unknown option (see --help)");
            return false;
        }
        const std::string_view v = argv[++i];
        // Catches an empty value for the three path options; the numeric ones replace this flag
        // with the answer of number, which refuses empty text too.
        bool ok = !v.empty();
        if (arg == "--out") {
            o.out = v;
        } else if (arg == "--sheet") {
            o.sheet = v;
        } else if (arg == "--assets") {
            o.assets = v;
        } else if (arg == "--levels") {
            // "7" sets both ends to 7 and "3-12" sets 3 and 12. "12-3" fails the order check, and
            // "-5" fails because the part before the dash is empty.
            const size_t dash = v.find('-');
            ok = dash == std::string_view::npos
                     ? number(v, 1, 50, o.first) && number(v, 1, 50, o.last)
                     : number(v.substr(0, dash), 1, 50, o.first) &&
                           number(v.substr(dash + 1), 1, 50, o.last) && o.first <= o.last;
        } else if (arg == "--tile") {
            ok = number(v, 64, 2048, o.tile);
        } else if (arg == "--columns") {
            ok = number(v, 1, 50, o.columns);
        } else if (arg == "--scene") {
            ok = number(v, 0, 1000, o.scene);
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return false;
        }
        if (!ok) {
            error = std::string(arg) + ": bad value '" + std::string(v) + "' (see --help)";
            return false;
        }
    }
    return true;
}

// Pads to two digits, 7 to "07" and 12 to "12", so the picture files sort by level.
std::string two_digits(int n) {
    // Appended, not prepended to a temporary: GCC 12's false -Wrestrict at -O3 (bug 105329).
    std::string text = n < 10 ? "0" : "";
    text += std::to_string(n);
    return text;
}

// Draws the levels one after another in a single engine and writes each PNG before the next level
// loads, so a failure at level 12 leaves the earlier pictures on disk. The sheet is composed only
// once every level has succeeded. Trouble with folders, window, drawing or writing returns
// kExitBadArguments; trouble with the game's content returns kExitContentError.
int run(const Options& o) {
    // Both variables must be set before the window opens, because SDL reads them when it starts
    // its video and audio parts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; a set driver is kept
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "minigolf-course-pictures: cannot make '%s': %s\n", o.out.c_str(),
                     ec.message().c_str());
        return eng::kExitBadArguments;
    }
    // The levels are chosen through a settings file of the run's own, so a designer's saved
    // progress is never touched.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mg-course-pictures-" + std::to_string(getpid()));
    // Removes the run's settings folder on every return below. Declared before the window and the
    // engine, it is destroyed after them, when the engine can no longer be using the folder. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{data};

    eng::SdlWindow window;  // outlives the engine: the renderer frees GL objects on the way out
    eng::WindowDef shape;
    shape.title = "Course pictures";
    shape.width = shape.height = o.tile;
    shape.resizable = false;
    shape.vsync = false;
    if (!window.open(shape)) {
        std::fprintf(stderr, "minigolf-course-pictures: cannot open the window: %s\n",
                     window.error().c_str());
        return eng::kExitBadArguments;
    }
    // The same look supplies the renderer's clear colour and is handed to stage for each level, so
    // change it here for both.
    const TopDownPicture::Def look;
    eng::Engine engine;
    engine.log().set_echo(false);
    add_game_systems(engine, true);  // no sound device
    eng::RendererDef drawing;
    drawing.clear_color = look.backdrop;
    // Ownership goes to the engine, so the renderer is destroyed with it and before the window,
    // which is declared earlier. The reference is kept to draw with.
    auto& renderer = engine.add_system(std::make_unique<eng::GlRenderer>(drawing));
    renderer.set_overlay(std::make_unique<eng::GlUiPainter>(drawing.font_path));
    std::string error;
    if (!renderer.init(error)) {
        std::fprintf(stderr, "minigolf-course-pictures: cannot start drawing: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    // The log's echo is off, so the lines that mention an error are printed here first, followed
    // by the reason for stopping.
    auto content_error = [&](const std::string& what) {
        for (const std::string& line : engine.log().lines())
            if (line.find("error") != std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "minigolf-course-pictures: %s\n", what.c_str());
        return eng::kExitContentError;
    };
    if (!engine.start({o.assets, data, 1, o.scene})) return content_error("the game did not start");

    std::vector<ContactSheet::Tile> tiles;
    const auto began = std::chrono::steady_clock::now();
    for (int level = o.first; level <= o.last; ++level) {
        eng::World& world = engine.world();
        // The level reaches the game through the saved settings, so it has to be written before
        // the scene loads.
        saved_keys::write(engine.settings(), saved_keys::Selected_Level, level);
        // Cleared so that the search after the load sees this level's lines only; a message left
        // over from the engine's start could otherwise fail a level that has its course.
        engine.log().clear_history();
        if (!world.scenes().load_now(o.scene))
            return content_error("level " + std::to_string(level) + " did not load");
        // A scene can load and still lack the level's course, which shows here only as a log line.
        // The search depends on that wording, so the two must change together.
        for (const std::string& line : engine.log().lines())
            if (line.find("no course for level") != std::string::npos)
                return content_error("level " + std::to_string(level) + ": " + line);
        // The first frames place the ball on the tee and set the course's pieces going.
        for (int i = 0; i < 3; ++i) {
            window.pump_events(engine.input());
            // A fixed step and not measured time: each level is drawn after the same 3 / 60 = 0.05
            // s of game time, however slow the machine is.
            engine.step(1.0f / 60.0f);
        }
        // Staged after the last step, so no game frame runs between setting up the view and
        // drawing it.
        if (!TopDownPicture::stage(world,
                                   float(window.drawable_width()) / float(window.drawable_height()),
                                   look, error))
            return content_error("level " + std::to_string(level) + ": " + error);
        renderer.render(world, window.drawable_width(), window.drawable_height());
        ContactSheet::Tile tile;
        tile.label = std::to_string(level);
        // The size is asked of the window and not taken from o.tile, so the buffer, the marks and
        // the PNG agree with what was really drawn.
        tile.picture.width = window.drawable_width();
        tile.picture.height = window.drawable_height();
        if (!window.read_pixels(tile.picture.pixels)) {
            std::fprintf(stderr, "minigolf-course-pictures: %s\n", window.error().c_str());
            return eng::kExitBadArguments;
        }
        // The marks are drawn into the pixels already read back, so they appear both in the saved
        // PNG and in the sheet's tile.
        TopDownPicture::draw_marks(
            TopDownPicture::marks(world, tile.picture.width, tile.picture.height), tile.picture);
        const std::filesystem::path file =
            std::filesystem::path(o.out) /
            std::string("course_").append(two_digits(level)).append(".png");
        if (!tile.picture.save_png(file, error)) {
            std::fprintf(stderr, "minigolf-course-pictures: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
        // Pictures stay in memory until the sheet is made; one of 256 x 256 at 4 bytes a pixel
        // takes 262,144 bytes.
        tiles.push_back(std::move(tile));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu course pictures in %s (%.1f s)\n", tiles.size(), o.out.c_str(), seconds);

    if (!o.sheet.empty()) {
        std::shared_ptr<eng::Font> font;
        // Loading a font reports failure by throwing, unlike the calls above that return false, so
        // the exception is turned into the exit code here.
        try {
            font = eng::Font::load(drawing.font_path);
        } catch (const eng::ContentError& e) {
            return content_error(std::string("the labels' font: ") + e.what());
        }
        ContactSheet::Def sheet_def;
        // The gap and label size keep their defaults. Fifty 256-pixel tiles in 10 columns make a
        // sheet of 10 * 256 + 11 * 6 = 2626 by 5 * 256 + 6 * 6 = 1316 pixels.
        sheet_def.columns = o.columns;
        eng::Texture sheet = ContactSheet::compose(tiles, *font, sheet_def);
        if (!sheet.save_png(o.sheet, error)) {
            std::fprintf(stderr, "minigolf-course-pictures: %s\n", error.c_str());
            return eng::kExitBadArguments;
        }
        std::printf("contact sheet %s (%dx%d)\n", o.sheet.c_str(), sheet.width, sheet.height);
    }
    return eng::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool help = false;
    std::string error;
    if (!parse(argc, argv, o, help, error)) {
        std::fprintf(stderr, "minigolf-course-pictures: %s\n", error.c_str());
        return eng::kExitBadArguments;
    }
    if (help) {
        std::fputs(kHelp, stdout);
        return eng::kExitDone;
    }
    return run(o);
}
