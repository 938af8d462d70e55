/*
 * Plays a course in an engine of its own and counts the shots. The scene and a settings store
 * naming the level are written to a temporary folder first, because the engine starts from them.
 * The shot loop then steps fixed 1/60 s frames: it finds where the ball is along the way, picks a
 * target, shoots through the game's own input control and waits for rest. The folder is removed
 * only after the engine is gone.
 */
#include "daily/course_prover.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <vector>

#include "app/game_systems.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "engine/spline/spline.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"
#include "gameplay/track_data.h"
#include "gameplay/ui_manager.h"

namespace {

constexpr float kProverFrame = 1.0f / 60.0f;
constexpr float kProverBallRadius = 0.1f;
constexpr float kProverNodeHeight = 2.0f;  // path nodes stand this high above their piece's pivot
constexpr float kProverRollingDecel = 0.32f;  // m/s^2 on the turf, measured

// Whether a ball could roll straight from `from` to `to` without meeting a wall: three rays, the
// middle and either side of the ball.
bool prover_clear(eng::World& world, eng::Vec3 from, eng::Vec3 to) {
    auto* physics = world.find_system<eng::PhysicsWorld>();
    eng::Vec3 d = to - from;
    d.y = 0;
    const float len = d.length();
    // Almost the same point: there is nothing to cross, and dividing by len would give a useless
    // direction.
    if (len < 1e-3f) return true;
    const eng::Vec3 dir = d / len;
    // Level and at right angles to dir. The outer rays run 0.09 m off the middle, just inside the
    // ball's 0.1 m radius.
    const eng::Vec3 side{dir.z, 0, -dir.x};
    for (float s : {-0.09f, 0.0f, 0.09f}) {
        eng::RaycastHit hit;
        if (physics->ray_cast(from + side * s + eng::Vec3{0, 0.02f, 0}, dir, hit, len,
                              eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore) &&
            hit.collider() && hit.collider()->object().name() == "Wall")
            return false;
    }
    return true;
}

// Turns a distance into a power-bar fill and shoots. A level 2 m shot with boost 1 gives roll2 = 2
// * 0.32 * 2 = 1.28, so v0 = 1.4 * 1.13 = 1.58 m/s; the hole adds 0.25 m to the distance.
void prover_shoot(Input_Control& control, eng::Object& ball, eng::Vec3 target, bool is_hole,
                  float boost) {
    const eng::Vec3 p = ball.transform().position();
    eng::Vec3 d = target - p;
    // A target below the ball counts as level: a drop takes no power off.
    const float rise = std::max(0.0f, d.y);
    d.y = 0;
    const float stop = d.length() * boost + (is_hole ? 0.25f : 0.0f);
    const float roll2 = 2 * kProverRollingDecel * stop + (10.0f / 7.0f) * 9.81f * rise;
    const float v0 = 1.4f * std::sqrt(roll2);
    // This is v0 = Force_Multiplier * fill / (3 - 2.5 * fill) solved for fill. With a multiplier
    // of 5 and v0 = 2, fill = 6 / 10 = 0.6.
    const float fill = std::clamp(3 * v0 / (control.Force_Multiplier + 2.5f * v0), 0.02f, 0.99f);
    control.Ball_Follower->transform().set_euler_angles(
        {0, float(std::atan2(d.x, d.z) * 180.0 / M_PI), 0});
    // No frame is stepped between the two clicks, so no update can change the fill before the
    // second one.
    control.On_Shoot_Click();
    control.Image_Power->set_fill_amount(fill);
    control.On_Shoot_Click();
}

// The process id keeps processes apart, the counter keeps runs within one process apart.
std::filesystem::path prover_folder() {
    static std::atomic<int> counter{0};
    std::string leaf = "mg-prover-";
    leaf += std::to_string(getpid());
    leaf += '-';
    leaf += std::to_string(counter++);
    return std::filesystem::temp_directory_path() / leaf;
}

// Returns the shots taken to hole out, or -1 when a needed object is missing, the level fails, or
// the shots or frames run out.
int prover_run(eng::Engine& engine) {
    eng::World& world = engine.world();
    for (int f = 0; f < 72; ++f) engine.step(kProverFrame);
    UI_Manager* ui = world.find_first_component<UI_Manager>(true);
    Input_Control* control = world.find_first_component<Input_Control>(true);
    eng::Object* hole = world.find("Hole");
    auto* data = world.find_first_component<Track_Data>();
    if (!ui || !control || !control->Ball || !hole || !data || !data->S) return -1;
    eng::Object* ball = control->Ball.get();
    std::vector<eng::Vec3> way;
    // Nodes stand 2 m above their piece, so lowering them by 1.9 m puts each point where the
    // centre of a resting ball would be.
    for (eng::Object* n : data->S->control_nodes())
        way.push_back(n->transform().position() -
                      eng::Vec3{0, kProverNodeHeight - kProverBallRadius, 0});
    way.push_back(hole->transform().position() + eng::Vec3{0, kProverBallRadius, 0});
    size_t best = 0;
    int stuck = 0;
    int frames = 0;
    for (int shot = 1; shot <= CourseProver::kShotLimit; ++shot) {
        const eng::Vec3 p = ball->transform().position();
        size_t nearest = 0;
        for (size_t i = 1; i < way.size(); ++i)
            if ((way[i] - p).length() < (way[nearest] - p).length()) nearest = i;
        // The next point is the fallback; the scan back from the hole replaces it with the
        // farthest point in a clear line, if there is one.
        size_t target = std::min(nearest + 1, way.size() - 1);
        for (size_t i = way.size() - 1; i > nearest; --i)
            if (prover_clear(world, p, way[i])) {
                target = i;
                break;
            }
        // Counts shots in a row that brought the ball no farther along the way. Two give a boost
        // of 1 + 0.6 * 2 = 2.2, and four or more stay at 3.4.
        stuck = nearest > best ? 0 : stuck + (shot > 1);
        best = std::max(best, nearest);
        prover_shoot(*control, *ball, way[target], target == way.size() - 1,
                     1.0f + 0.6f * float(std::min(stuck, 4)));
        // A shot gets at most 20 s, then the next is played from wherever the ball is; frames runs
        // on across shots.
        for (int f = 0; f < 60 * 20; ++f, ++frames) {
            if (frames > CourseProver::kFrameBudget) return -1;
            engine.step(kProverFrame);
            if (control->IsCompleted) return shot;
            if (ui->Panel_Level_Failed->active_self()) return -1;
            // The first half second is left out, so a ball that has not yet got going does not
            // pass for one at rest.
            if (f > 30 && ball->get_component<eng::RigidBody>()->is_sleeping() &&
                !control->Do_Check)
                break;
        }
    }
    return -1;
}

}  // namespace

CourseProver::CourseProver(std::filesystem::path assets_dir) : assets_(std::move(assets_dir)) {}

// A scene that does not load leaves shots at -1 with an error; a course that could not be holed
// leaves -1 with no error. The builder tells a fault from a bad seed by this.
CourseProver::Result CourseProver::play(const std::string& scene_text, int level) const {
    Result r;
    const std::filesystem::path data = prover_folder();
    std::filesystem::create_directories(data);
    const std::filesystem::path scene = data / "course.json";
    {
        // The block closes the file, so all of the text is written out before the engine opens it.
        std::ofstream f(scene, std::ios::binary);
        f << scene_text;
    }
    {
        eng::Log quiet;
        quiet.set_echo(false);
        eng::SettingsStore store(quiet);
        store.open(data / eng::SettingsStore::kFileName);
        store.set_int("Selected_Level", level);
        store.save();
    }
    {
        eng::Engine engine;
        engine.log().set_echo(false);
        add_game_systems(engine, true);
        eng::EngineDef def;
        def.assets_dir = assets_;
        def.data_dir = data;
        if (!engine.start_with_scene(def, scene))
            r.error = "the course scene did not load";
        else
            r.shots = prover_run(engine);
        engine.finish(0);
    }
    // With an error code this does not throw: a folder that cannot be removed does not cost the
    // result.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return r;
}
