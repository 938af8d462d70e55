#pragma once
// A simple player for every course: aims at the farthest point of the walkthrough way it can see
// past the walls, picks the power that should stop the ball there (a little past it for the
// hole; harder after shots that got no farther, as an obstacle in the way asks), shoots and
// waits for the rest. It completing each course within the course's own allowance shows the
// course can be played: no hole out of reach, no gap that swallows the ball, no wall across the
// way, and shots enough for a careful player.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/spline/spline.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"
#include "gameplay/track_data.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"

namespace course_bot {

constexpr float kBallRadius = 0.1f;
constexpr float kNodeHeight = 2.0f;     // the path nodes stand this high above their piece's pivot
constexpr float kRollingDecel = 0.32f;  // m/s^2 on the turf, measured
constexpr int kShotLimit = 30;

struct Bot {
    explicit Bot(int level) : course({{"Selected_Level", level}}) {}
    // A level with more stored settings ("Selected_Level" among them).
    explicit Bot(std::vector<std::pair<std::string, int>> saved) : course(std::move(saved)) {}
    // An edited course scene, whose way points stand `node_height` above the turf.
    Bot(const std::filesystem::path& scene, int level, float node_height)
        : course(CourseFixture::SceneFile{scene}, {{"Selected_Level", level}}),
          node_height(node_height) {}

    // Whether a ball could roll straight from `from` to `to` (both at ball height) without
    // meeting a wall: three rays, the middle and either side of the ball.
    bool clear(eng::Vec3 from, eng::Vec3 to) {
        auto* physics = course.world().find_system<eng::PhysicsWorld>();
        eng::Vec3 d = to - from;
        d.y = 0;
        float len = d.length();
        if (len < 1e-3f) return true;
        eng::Vec3 dir = d / len;
        eng::Vec3 side{dir.z, 0, -dir.x};
        for (float s : {-0.09f, 0.0f, 0.09f}) {
            eng::RaycastHit hit;
            if (physics->ray_cast(from + side * s + eng::Vec3{0, 0.02f, 0}, dir, hit, len,
                                  eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore) &&
                hit.collider() && hit.collider()->object().name() == "Wall")
                return false;
        }
        return true;
    }

    // `boost` > 1 hits harder, as a player does after an obstacle has thrown the ball back.
    void shoot(eng::Vec3 target, bool is_hole, float boost = 1.0f) {
        eng::Vec3 p = ball->transform().position();
        eng::Vec3 d = target - p;
        float rise = std::max(0.0f, d.y);
        d.y = 0;
        float stop = d.length() * boost + (is_hole ? 0.25f : 0.0f);
        float roll2 = 2 * kRollingDecel * stop + (10.0f / 7.0f) * 9.81f * rise;
        float v0 = 1.4f * std::sqrt(roll2);
        float fill = std::clamp(3 * v0 / (control->Force_Multiplier + 2.5f * v0), 0.02f, 0.99f);
        control->Ball_Follower->transform().set_euler_angles(
            {0, float(std::atan2(d.x, d.z) * 180.0 / M_PI), 0});
        control->On_Shoot_Click();
        control->Image_Power->set_fill_amount(fill);
        control->On_Shoot_Click();
    }

    // Shots taken to hole out, or -1 when the level failed (the allowance ran out) or after the
    // limit.
    // `next_point_when_stuck`: the second way to play a course, for a test that accepts either.
    int play(bool next_point_when_stuck = false) {
        if (!course.ok) return -1;
        course.simulate(1.2f);
        ui = &course.component<UI_Manager>();
        control = &course.component<Input_Control>();
        ball = control->Ball.get();
        eng::Object* hole = course.world().find("Hole");
        auto* data = course.world().find_first_component<Track_Data>();
        if (!hole || !data || !data->S) return -1;
        std::vector<eng::Vec3> way;
        for (eng::Object* n : data->S->control_nodes()) {
            way.push_back(n->transform().position() - eng::Vec3{0, node_height - kBallRadius, 0});
            const eng::Vec3 pivot = n->transform().position() - eng::Vec3{0, node_height, 0};
            // A piece whose exit cannot be seen from its pivot (a U-turn, a half circle) marks
            // the points between with "Way" objects, in order.
            for (eng::Transform* piece : data->transform().children())
                if ((piece->position() - pivot).length() < 1e-3f)
                    for (eng::Transform* c : piece->children())
                        if (c->object().name() == "Way")
                            way.push_back(c->position() + eng::Vec3{0, kBallRadius, 0});
        }
        eng::Vec3 cup = hole->transform().position() + eng::Vec3{0, kBallRadius, 0};
        way.push_back(cup);
        size_t best = 0;  // the farthest point of the way reached so far
        int stuck = 0;    // shots since it last got farther
        for (int shot = 1; shot <= kShotLimit; ++shot) {
            eng::Vec3 p = ball->transform().position();
            size_t nearest = 0;
            for (size_t i = 1; i < way.size(); ++i)
                if ((way[i] - p).length() < (way[nearest] - p).length()) nearest = i;
            size_t target = std::min(nearest + 1, way.size() - 1);
            for (size_t i = way.size() - 1; i > nearest; --i)
                if (clear(p, way[i])) {
                    target = i;
                    break;
                }
            stuck = nearest > best ? 0 : stuck + (shot > 1);
            best = std::max(best, nearest);
            // Two shots without getting farther: the straight line may not be the way (water the
            // rays cannot see lies on it, or a slope sends the ball back), so take the next point.
            if (next_point_when_stuck && stuck >= 2) target = std::min(nearest + 1, way.size() - 1);
            shoot(way[target], target == way.size() - 1, 1.0f + 0.6f * float(std::min(stuck, 4)));
            if (getenv("MG_BOT_TRACE")) {
                auto q = ball->transform().position();
                std::printf("  shot %d from (%.2f %.2f %.2f) to node %zu/%zu\n", shot, q.x, q.y,
                            q.z, target, way.size() - 1);
            }
            for (int f = 0; f < 60 * 20; ++f) {
                course.frames(1);
                if (control->IsCompleted) return shot;
                if (ui->Panel_Level_Failed->active_self()) return -1;
                if (f > 30 && ball->get_component<eng::RigidBody>()->is_sleeping() &&
                    !control->Do_Check)
                    break;
            }
        }
        return -1;
    }

    CourseFixture course;
    float node_height = kNodeHeight;
    UI_Manager* ui = nullptr;
    Input_Control* control = nullptr;
    eng::Object* ball = nullptr;
};

}  // namespace course_bot
