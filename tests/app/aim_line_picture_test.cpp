// The aim line shows where it matters most, on every level: the ball is laid beside walls at ten
// places along the course's way, and once it rests (and the view has turned to the way on) the
// frame is drawn offscreen and the line's dots are looked for in its pixels, with the aim as the
// rest left it and turned into the nearest wall. Each rest must show at least three dots (or,
// in a corner, fewer and the orange bar where a wall stops the line), and most of the dots the
// line lays must show as the line's white on the screen: no wall hides them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/game_systems.h"
#include "camera/check_cam_path.h"
#include "camera/course_way.h"
#include "camera/way_on_turn.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/settings/settings_store.h"
#include "engine/window/sdl_window.h"
#include "gameplay/aim_line.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/kit/emulation.h"
#include "tests/kit/fields.h"

namespace {

constexpr int kRests = 10;
constexpr float kShare = 0.6f;  // of the dots laid that must show

eng::Vec3 heading(float yaw) {
    return {std::sin(yaw * eng::mathf::kDeg2Rad), 0, std::cos(yaw * eng::mathf::kDeg2Rad)};
}

float yaw_of(eng::Vec3 d) {
    return std::atan2(d.x, d.z) * eng::mathf::kRad2Deg;
}

class AimLinePicture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        MG_SWEEP_LEVEL(GetParam());
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        data_ = std::filesystem::temp_directory_path() /
                ("mg-aim-picture-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        {
            eng::Log quiet;
            quiet.set_echo(false);
            eng::SettingsStore store(quiet);
            store.open(data_ / eng::SettingsStore::kFileName);
            store.set_int("Selected_Level", GetParam());
            store.set_int("Instructions_Shown", 1);
            store.save();
        }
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
        // Not one of the engine's systems: those draw every frame, and only a few frames are
        // looked at.
        renderer_ = std::make_unique<eng::GlRenderer>(look);
        std::string error;
        ASSERT_TRUE(renderer_->init(error)) << error;
        ASSERT_TRUE(engine_->start({MG_ASSETS_DIR, data_, 1, 3}));
        frames(36);
        eng::World& w = engine_->world();
        control_ = w.find_first_component<Input_Control>();
        line_ = w.find_first_component<Aim_Line>();
        ASSERT_TRUE(control_ && line_);
        w.find_first_component<Check_Cam_Path>()->End_Walkthrough();
        frames(60 * 4);  // the glide and the fading's start
        kit::set_field(*w.find_first_component<UI_Manager>(), "Shots_Left", 99);
        control_->has_Shooted = true;  // as after a first shot: each rest shows the aim
        way_ = control_->Ball_Follower->get_component<Way_On_Turn>()->way();
        ASSERT_FALSE(way_.empty());
    }
    void TearDown() override {
        renderer_.reset();
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_.pump_events(engine_->input());
            engine_->step(1.0f / 60.0f);
        }
    }
    eng::Texture picture() {
        renderer_->render(engine_->world());
        std::filesystem::create_directories(data_);
        std::string path = (data_ / "frame.png").string();
        EXPECT_TRUE(window_.screenshot(path)) << window_.error();
        return eng::Texture::load(path);
    }
    struct Seen {
        int laid = 0, seen = 0;  // dots
        bool mark = false;       // the orange bar where a wall stops the line
    };
    // Whether the frame shows `look` at `at` or a pixel within two of it (dots are a few pixels
    // tall).
    template <class Look>
    static bool shows(const eng::Texture& img, const eng::Camera& camera, eng::Vec3 at, Look look) {
        eng::Vec3 s = camera.world_to_screen_point(at);
        if (s.z <= 0 || s.x < 2 || s.y < 2 || s.x >= img.width - 2 || s.y >= img.height - 2)
            return false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const uint8_t* p =
                    &img.pixels[(size_t(int(s.y) + dy) * img.width + int(s.x) + dx) * 4];
                if (look(p[0], p[1], p[2])) return true;
            }
        return false;
    }
    // Of the dots the line lays, those that show as its white in the frame, and its stop bar.
    Seen seen() {
        eng::Texture img = picture();
        const eng::Camera& camera = *eng::Camera::main(engine_->world());
        Seen out;
        auto white = [](int r, int g, int b) { return r > 175 && g > 175 && b > 175; };
        for (eng::Transform* t : line_->object().transform().children()) {
            if (t->object().name() != "Aim_Line_Dot" || !t->object().active_self()) continue;
            ++out.laid;
            out.seen += shows(img, camera, t->position(), white);
        }
        if (eng::Object* mark = line_->Stop_Mark.get(); mark && mark->active_self())
            out.mark = shows(img, camera, mark->transform().position(), [](int r, int g, int b) {
                return r > 140 && r > g + 40 && g > b + 30;  // orange, lit or in shade
            });
        return out;
    }
    bool rest_at(eng::Vec3 p) {
        eng::Object* ball = control_->Ball.get();
        auto* body = ball->get_component<eng::RigidBody>();
        ball->transform().set_position(p + eng::Vec3{0, 0.02f, 0});
        body->set_velocity({0, -0.1f, 0});
        for (int f = 0; f < 600; ++f) {
            frames(1);
            if (f > 5 && body->is_sleeping()) {
                frames(60);  // the view's turn
                return body->is_sleeping() && !control_->IsCompleted;
            }
        }
        return false;
    }

    eng::SdlWindow window_;  // outlives the engine: the renderer frees GL objects on the way out
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::filesystem::path data_;
    Input_Control* control_ = nullptr;
    Aim_Line* line_ = nullptr;
    Course_Way way_;
};

TEST_P(AimLinePicture, ShowsBesideWalls) {
    auto* physics = engine_->world().find_system<eng::PhysicsWorld>();
    eng::Object* pivot = control_->Ball_Follower.get();
    const auto& points = way_.points();
    std::ostringstream faults;
    int rests = 0;
    for (int k = 0; k < kRests; ++k) {
        const size_t i = 1 + (points.size() - 3) * size_t(k) / size_t(kRests);
        const eng::Vec3 along = points[i + 1] - points[i];
        const float side_yaw = yaw_of(along) + (k % 2 ? 90.0f : -90.0f);
        // Beside the wall on that side: the ball's radius and a couple of centimetres from it.
        const float wall = Course_Way::wall_distance(*physics, points[i], heading(side_yaw), 2.0f);
        if (wall >= 2.0f || wall < 0.13f) continue;
        if (!rest_at(points[i] + heading(side_yaw) * (wall - 0.12f))) continue;
        ++rests;
        const eng::Vec3 at = control_->Ball->transform().position();
        for (bool into_wall : {false, true}) {
            if (into_wall) {  // halfway between the way on and the wall beside
                pivot->transform().set_euler_angles(
                    {0, yaw_of(along) + (side_yaw - yaw_of(along)) * 0.5f, 0});
                frames(1);
            }
            const Seen s = seen();
            const bool most = s.seen >= int(std::ceil(kShare * float(s.laid)));
            // Against a wall in a corner the line is short, but its stop bar shows where the
            // wall is.
            const bool shown = s.laid >= 3 ? most : s.mark;
            if (const char* keep = getenv("MG_AIM_PICTURES"))  // a folder for the frames looked at
                std::filesystem::copy_file(
                    data_ / "frame.png",
                    std::filesystem::path(keep) /
                        ("level" + std::to_string(GetParam()) + "-" + std::to_string(k) +
                         (into_wall ? "w" : "") + ".png"),
                    std::filesystem::copy_options::overwrite_existing);
            if (!shown)
                faults << "\n  " << k << ": ball at (" << at.x << ", " << at.y << ", " << at.z
                       << ")" << (into_wall ? " aimed at the wall" : " aimed on") << ": " << s.seen
                       << " of " << s.laid << " dots seen, stop bar "
                       << (s.mark ? "seen" : "not seen")
                       << (line_->Blocked ? "" : " (not blocked)");
        }
    }
    EXPECT_EQ(faults.str(), "") << "level " << GetParam();
    EXPECT_GE(rests, 5) << "level " << GetParam() << ": too few rests beside walls";
}

INSTANTIATE_TEST_SUITE_P(Levels, AimLinePicture, ::testing::Range(1, 51));

}  // namespace
