// The course as a player sees it, drawn offscreen: the ball where the camera puts it, the green
// in its grass colour, the shots label, and the power bar filling from the bottom.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_systems.h"
#include "engine/input/input_state.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/gl/gl_ui_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/window/sdl_window.h"
#include "game_core/by_name.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"

namespace {

struct Rgb {
    int r, g, b;
};

class CoursePicture : public ::testing::Test {
protected:
    // Order matters: the drivers are chosen before the window opens, and the window opens before
    // the renderer's init, which needs its GL context. The renderer and its overlay are in place
    // before the engine starts the scene.
    void SetUp() override {
        // The final 0 keeps a value already in the environment, so a run can choose another driver
        // from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running side by side out of each other's data
        // folder.
        data_ = std::filesystem::temp_directory_path() / ("mg-picture-" + std::to_string(getpid()));
        eng::WindowDef def;
        def.width = 640;
        def.height = 360;
        def.vsync = false;
        ASSERT_TRUE(window_.open(def)) << window_.error();
        engine_ = std::make_unique<eng::Engine>();
        engine_->log().set_echo(false);
        add_game_systems(*engine_, true);
        eng::RendererDef look;
        look.msaa_samples = 0;
        // The engine owns the renderer; this plain pointer is valid only until engine_ is reset.
        renderer_ = &engine_->add_system(std::make_unique<eng::GlRenderer>(look));
        renderer_->set_overlay(std::make_unique<eng::GlUiPainter>(look.font_path));
        std::string error;
        ASSERT_TRUE(renderer_->init(error)) << error;
        ASSERT_TRUE(engine_->start({MG_ASSETS_DIR, data_, 1, 3}));
    }
    void TearDown() override {
        // The engine goes before its data folder is deleted, and while window_ still exists.
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    // Steps by a fixed 1/60 s whatever the real time taken, so frames(45) is 0.75 s of game time
    // on any machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_.pump_events(engine_->input());
            engine_->step(1.0f / 60.0f);
        }
    }
    eng::Texture picture() {
        std::filesystem::create_directories(data_);
        std::string path = (data_ / "frame.png").string();
        EXPECT_TRUE(window_.screenshot(path)) << window_.error();
        // Copies the picture out under the name given in the variable, since TearDown deletes the
        // folder it was written to.
        if (getenv("MG_KEEP_PICTURE"))
            std::filesystem::copy_file(path, getenv("MG_KEEP_PICTURE"),
                                       std::filesystem::copy_options::overwrite_existing);
        return eng::Texture::load(path);
    }
    // Reads the pixel under a screen point, four bytes to a pixel, with y counted up from the
    // bottom row; z is ignored. A point outside the picture takes the nearest edge pixel: x = 700
    // in a 640 wide picture reads column 639.
    static Rgb at(const eng::Texture& img, eng::Vec3 screen) {
        int x = std::clamp(int(screen.x), 0, img.width - 1),
            y = std::clamp(int(screen.y), 0, img.height - 1);
        const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    eng::SdlWindow window_;  // outlives the engine: the renderer frees GL objects on the way out
    std::unique_ptr<eng::Engine> engine_;
    eng::GlRenderer* renderer_ = nullptr;
    std::filesystem::path data_;
};

TEST_F(CoursePicture, BallGreenShotsLabelAndPowerBar) {
    eng::World& w = engine_->world();
    frames(30);
    ASSERT_TRUE(by_name::call_first(w, "Check_Cam_Path", "Enable_Walkthrough"));
    frames(10);
    // Press and release both arrive before the next step, so the skip relies on the input state
    // still reporting the press in that step.
    engine_->input().key_down("Escape");  // skip the flight; the intro glides behind the ball
    engine_->input().key_up("Escape");
    frames(60 * 3);
    auto* control = w.find_first_component<Input_Control>();
    ASSERT_TRUE(control);
    control->On_Shoot_Click();  // the bar shows at 0.1 and rises
    frames(45);
    float fill = control->Image_Power->get_fill_amount();
    ASSERT_GT(fill, 0.4f);
    // Draws again without stepping, so the picture shows the same moment as the fill just read.
    renderer_->render(w);
    eng::Texture img = picture();
    ASSERT_EQ(img.width, 640);

    eng::Camera* camera = eng::Camera::main(w);
    ASSERT_TRUE(camera);
    eng::Object* ball = w.find_with_tag("ball");
    Rgb ball_px = at(img, camera->world_to_screen_point(ball->transform().position()));
    EXPECT_GT(ball_px.r, 170);  // the white ball, lit
    EXPECT_GT(ball_px.g, 170);
    EXPECT_GT(ball_px.b, 170);

    // A spot on the ground 0.8 units in front of the ball, along the follower's heading, so the
    // sample misses the ball itself.
    eng::Vec3 ahead =
        ball->transform().position() + control->Ball_Follower->transform().forward() * 0.8f;
    ahead.y = 0.0f;
    Rgb green = at(img, camera->world_to_screen_point(ahead));
    EXPECT_GT(green.g, green.r + 30) << green.r << " " << green.g << " " << green.b;
    EXPECT_GT(green.g, green.b + 30);

    eng::Object* label = eng::find_interface_object(w, "T_Shots_Left");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_component<eng::Text>()->text, "Shots Remaining : 3");
    auto rect = eng::interface_screen_rect(w, *label);
    ASSERT_TRUE(rect);
    // Counts near-white pixels over the whole label box, which spares the test from knowing where
    // each letter falls.
    int bright = 0;
    for (int y = int(rect->y); y < int(rect->y_max()); ++y)
        for (int x = int(rect->x); x < int(rect->x_max()); ++x) {
            Rgb p = at(img, {float(x), float(y), 0});
            bright += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(bright, 150) << "white letters on the dark box";

    eng::Object* bar = eng::find_interface_object(w, "Image_Power");
    ASSERT_TRUE(bar);
    auto bar_rect = eng::interface_screen_rect(w, *bar);
    ASSERT_TRUE(bar_rect);
    float cx = (bar_rect->x + bar_rect->x_max()) / 2;
    float h = bar_rect->y_max() - bar_rect->y;
    // Samples 30 % of the way up the filled part and 70 % of the way up the empty part. With fill
    // 0.5 they sit at 0.15 and 0.85 of the bar's height. The second needs a fill below 1, or there
    // is no empty part to read.
    Rgb low = at(img, {cx, bar_rect->y + h * fill * 0.3f, 0});
    Rgb high = at(img, {cx, bar_rect->y + h * (fill + (1 - fill) * 0.7f), 0});
    EXPECT_GT(low.g, 150) << "the filled part shows the green end of the ramp";
    // Compared with the low sample rather than a fixed colour, so the check does not depend on the
    // exact shade of the empty bar.
    EXPECT_LT(high.g, low.g - 60) << "above the fill the bar is empty";
}

}  // namespace
