// The editor's window driven as a designer drives it, on an X server of the test's own (Xvfb)
// with xdotool: pick a piece by clicking it, drag its move handle, undo, drop a template onto
// the track's end, play, stop, save. The saved file must be what the same edits give as a script.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "app/editor_window/editor_viewport.h"
#include "app/editor_window/scene_picker.h"
#include "app/editor_window/transform_handles.h"
#include "engine/render/camera.h"
#include "tests/editor/edit_rig.h"
#include "tests/editor/editor_run.h"
#include "tests/kit/files.h"

namespace {

// The window's size (WindowDef's default) and the screen it opens on.
constexpr int kWindowWidth = 1280, kWindowHeight = 720;
// The kit piece row in the template browser: the second row under "Kit pieces", as the panels
// lay themselves out in a window of this size.
constexpr int kStraightRowX = 80, kStraightRowY = 548;

bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t spawn(const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Under qemu the editor's software-drawn window takes seconds a frame: nothing to learn.
        if (std::getenv("MG_EMULATOR")) GTEST_SKIP() << "not run under emulation";
        if (!have("Xvfb") || !have("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
        // A display number of our own: the lock file tells which are taken.
        for (int d = 140; d < 200; ++d)
            if (!std::filesystem::exists(std::string("/tmp/.X").append(std::to_string(d)) +
                                         "-lock")) {
                display_ = std::string(":").append(std::to_string(d));
                break;
            }
        ASSERT_FALSE(display_.empty());
        xvfb_ = spawn({"Xvfb", display_, "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                      (f_.dir / "xvfb.log").string(), {});
        bool up = false;
        for (int i = 0; i < 100 && !(up = xdo("getmouselocation", nullptr)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(up) << "Xvfb did not start on " << display_ << ":\n"
                        << kit::read_text(f_.dir / "xvfb.log");
    }
    void TearDown() override {
        if (editor_ > 0) {
            kill(editor_, SIGKILL);
            waitpid(editor_, nullptr, 0);
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    bool xdo(const std::string& args, std::string* out) {
        const std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return false;
        char buf[256];
        std::string text;
        while (fgets(buf, sizeof buf, p)) text += buf;
        const int status = pclose(p);
        if (out) *out = text;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Waits for a line of the editor's output holding `text`, after those already seen.
    bool wait_for(const std::string& text) {
        for (int i = 0; i < 400; ++i) {
            const std::string log = kit::read_text(f_.dir / "editor.log");
            const size_t at = log.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "no \"" << text << "\" in:\n" << kit::read_text(f_.dir / "editor.log");
        return false;
    }
    void frames() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    EditorFolder f_;
    std::string display_;
    pid_t xvfb_ = -1, editor_ = -1;
    size_t seen_ = 0;
};

TEST_F(EditorWindow, PickDragUndoAttachPlayStopSaveAsAScriptWould) {
    const std::filesystem::path made = std::filesystem::path(MG_SOURCE_DIR) / "tools/courses/made";
    const std::string original = kit::read_text(made / "course_01.json");
    const auto scene = f_.write("kit.json", original);
    const std::string editor = std::string(MG_EDITOR);
    editor_ =
        spawn({"sh", "-c",
               editor + " '" + scene.string() + "' --data '" + (f_.dir / "data").string() + "'"},
              (f_.dir / "editor.log").string(),
              {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(wait_for("editing"));
    std::string wid;
    ASSERT_TRUE(xdo("search --sync --name \"Mini golf editor\"", &wid));
    wid = wid.substr(0, wid.find('\n'));
    xdo("windowfocus --sync " + wid, nullptr);
    frames();

    // Where the window's first view puts things, worked out with the window's own classes.
    EditRig rig(original);
    eng::World& world = rig.engine.world();
    EditorViewport viewport;
    viewport.frame_scene(world);
    eng::Camera* camera = viewport.camera(world);
    auto centre_of = [&](const char* path) {
        eng::Object* o = rig.session.find(path);
        EXPECT_NE(o, nullptr) << path;
        const eng::Vec3 s = camera->world_to_screen_point(
            ScenePicker::bounds(*o)->center(), float(kWindowWidth), float(kWindowHeight));
        return std::pair<int, int>(int(std::lround(s.x)), kWindowHeight - int(std::lround(s.y)));
    };
    auto click = [&](std::pair<int, int> at) {
        xdo("mousemove --window " + wid + " " + std::to_string(at.first) + " " +
                std::to_string(at.second) + " click 1",
            nullptr);
    };

    const char* piece = "Track__1/3_Track_Straight";
    click(centre_of(piece));
    ASSERT_TRUE(wait_for(std::string("select \"") + piece + "\""));

    // The move handle's X arm: grabbed two thirds of the way out and pulled 80 pixels along it.
    eng::Object* selected = rig.session.find(piece);
    const eng::Vec3 origin = camera->world_to_screen_point(
        selected->transform().position(), float(kWindowWidth), float(kWindowHeight));
    const eng::Vec3 end = camera->world_to_screen_point(
        selected->transform().position() + eng::Vec3{TransformHandles::kLength, 0, 0},
        float(kWindowWidth), float(kWindowHeight));
    const float ox = origin.x, oy = float(kWindowHeight) - origin.y;
    const float tx = end.x, ty = float(kWindowHeight) - end.y;
    const float gx = ox + (tx - ox) * 0.66f, gy = oy + (ty - oy) * 0.66f;
    const float len = std::hypot(tx - ox, ty - oy);
    const float ux = (tx - ox) / len, uy = (ty - oy) / len;
    auto at = [](float x, float y) {
        return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y)));
    };
    xdo("mousemove --window " + wid + " " + at(gx, gy) + " mousedown 1", nullptr);
    for (int step = 1; step <= 8; ++step)
        xdo("mousemove --window " + wid + " " + at(gx + ux * 10.0f * step, gy + uy * 10.0f * step),
            nullptr);
    xdo("mouseup 1", nullptr);
    ASSERT_TRUE(wait_for(std::string("move \"") + piece + "\" "));
    {
        // Pulled along X, snapped to the 0.25 m grid: only x changed, to a multiple of 0.25.
        const std::string log = kit::read_text(f_.dir / "editor.log");
        const std::string head = std::string("move \"") + piece + "\" ";
        std::istringstream values(log.substr(log.find(head) + head.size()));
        float x = 0, y = 0, z = 0;
        values >> x >> y >> z;
        EXPECT_GT(x, 0.0f);
        EXPECT_FLOAT_EQ(std::fmod(x, 0.25f), 0.0f) << x;
        EXPECT_FLOAT_EQ(y, 0.0f);
        EXPECT_FLOAT_EQ(z, 4.0f);
    }
    xdo("key --window " + wid + " ctrl+z", nullptr);
    ASSERT_TRUE(wait_for("undo"));
    xdo("key --window " + wid + " ctrl+shift+z", nullptr);
    ASSERT_TRUE(wait_for("redo"));
    xdo("key --window " + wid + " ctrl+z", nullptr);
    ASSERT_TRUE(wait_for("undo"));

    // A straight piece from the browser, dropped on the end piece.
    click({kStraightRowX, kStraightRowY});
    ASSERT_TRUE(wait_for("picked template Track_Straight"));
    click(centre_of("Track__1/5_Track_End"));
    ASSERT_TRUE(wait_for("attach Track_Straight \"Track__1/5_Track_End\""));

    xdo("key --window " + wid + " F5", nullptr);
    ASSERT_TRUE(wait_for("play"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    xdo("key --window " + wid + " F5", nullptr);
    ASSERT_TRUE(wait_for("stop"));
    xdo("key --window " + wid + " ctrl+s", nullptr);
    ASSERT_TRUE(wait_for("saved"));
    const std::string saved = kit::read_text(scene);

    // The same edits as a script, on the same file: the new piece's own tools (its path node)
    // do their work in the frame after it comes, in the window as in the script.
    const auto again = f_.write("again.json", original);
    const auto script =
        f_.write("edit.txt", "select \"" + std::string(piece) + "\"\nmove @ 1.5 0 4\nundo\n" +
                                 "attach Track_Straight \"Track__1/5_Track_End\"\nframes 1\n");
    EditorRun r = f_.run("'" + again.string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(saved, original);
    EXPECT_TRUE(saved == kit::read_text(again)) << "the window's file differs from the script's";
    EXPECT_NE(saved.find("\"name\": \"6_Track_Straight\""), std::string::npos);
}

}  // namespace
