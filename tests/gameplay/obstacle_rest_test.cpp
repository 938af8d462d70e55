// A ball that comes to rest beside a moving obstacle can always be played: the shoot button
// takes the first press, the power bar sweeps as long as a player may let it (up to its top and
// back down), and the second press plays the shot. A windmill arm that grazed a ball lying in the
// corner between its posts and the wall woke it at every pass, so the button refused it for good
// and the level could not go on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "course/rotor.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/fields.h"
#include "tests/kit/param_name.h"

namespace {

constexpr float kBallRadius = 0.1f;
constexpr float kFrame = 1.0f / 60.0f;
// The bar starts at 0.1, rises to 0.99 and falls back to 0.01 at 0.6 a second: the longest a
// player can hold it before the shot.
constexpr float kLongestCharge = (0.99f - 0.1f + 0.99f - 0.01f) / 0.6f;
constexpr float kPlayLimit = 15.0f;  // game seconds from the drop for the shot to be played

class Course {
public:
    explicit Course(int level) {
        fixture_ = std::make_unique<CourseFixture>(
            std::vector<std::pair<std::string, int>>{{"Selected_Level", level}});
        if (!fixture_->ok) return;
        fixture_->simulate(1.2f);
        control_ = &fixture_->component<Input_Control>();
        ball_ = control_->Ball.get();
    }

    bool ok() const { return ball_ != nullptr; }
    eng::World& world() { return fixture_->world(); }

    // Turf height under (x, z): the first solid surface below, triggers left out.
    bool turf(float x, float z, float& y) {
        auto* physics = world().find_system<eng::PhysicsWorld>();
        eng::RaycastHit hit;
        if (!physics->ray_cast({x, 3.0f, z}, {0, -1, 0}, hit, 4.0f, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Ignore))
            return false;
        y = hit.point.y;
        return true;
    }

    // Lays the ball still at `at`, then plays as a player does: the first press once the ball
    // rests, the second after the longest charge, the ball at rest all the while. Empty when the
    // shot was played in time.
    std::string drop_and_shoot(eng::Vec3 at) {
        auto* body = ball_->get_component<eng::RigidBody>();
        body->set_is_kinematic(true);
        ball_->transform().set_position(at);
        body->set_velocity({});
        body->set_angular_velocity({});
        fixture_->frames(2);
        body->set_is_kinematic(false);
        kit::set_field(fixture_->component<UI_Manager>(), "Shots_Left", 99);
        control_->Shoot_Count = 0;
        int hits = control_->Required_hits;
        int refused = 0, interrupted = 0;
        float charged = -1.0f;  // seconds the bar has swept, while charging
        for (float t = 0; t < kPlayLimit; t += kFrame) {
            fixture_->frames(1);
            if (charged < 0) {
                control_->On_Shoot_Click();
                if (control_->Shoot_Count == 1) charged = 0;
                continue;
            }
            charged += kFrame;
            if (!body->is_sleeping()) {
                // Woken while charging: the aim arrow goes and a player's press would be refused.
                ++interrupted;
                control_->Shoot_Count = 0;
                charged = -1.0f;
                continue;
            }
            if (charged < kLongestCharge) continue;
            control_->Image_Power->set_fill_amount(0.2f);
            control_->On_Shoot_Click();
            if (control_->Required_hits == hits + 1) return "";
            // Refused at the end of the charge: the player starts over.
            ++refused;
            control_->Shoot_Count = 0;
            charged = -1.0f;
        }
        eng::Vec3 p = ball_->transform().position();
        std::ostringstream out;
        out << "no shot within " << kPlayLimit << " s (" << interrupted << " charges broken off, "
            << refused << " charged presses refused); the ball is at (" << p.x << ", " << p.y
            << ", " << p.z << ")";
        return out.str();
    }

    // Every windmill of the course turns at `degrees` a second from now on.
    void set_rotor_speed(float degrees) {
        for (Rotor* r : world().find_all_components<Rotor>()) r->Speed = degrees;
    }

    // The roots of the moving obstacles of the active course.
    std::vector<eng::Object*> obstacles() {
        std::vector<eng::Object*> out;
        for (eng::Object* o : world().objects())
            for (const char* name : {"Sliding_Door", "Windmill", "Blade_Spinner", "Bobbing_Block"})
                if (o->active_in_hierarchy() && o->name() == name) out.push_back(o);
        return out;
    }

private:
    std::unique_ptr<CourseFixture> fixture_;
    Input_Control* control_ = nullptr;
    eng::Object* ball_ = nullptr;
};

// Where the soak found balls that could not be shot: level, the ball where it lay, and the
// windmill's rate (degrees a second, the sign its direction; drawn at random in the game).
struct Hang {
    int level;
    eng::Vec3 ball;
    float rotor_speed;
};

std::string case_name(const Hang& h) {
    std::ostringstream out;
    out << "level " << h.level << " at " << h.ball.x << " " << h.ball.z << ", windmill "
        << h.rotor_speed;
    return out.str();
}
void PrintTo(const Hang& h, std::ostream* os) {
    *os << case_name(h);
}

class HangCase : public ::testing::TestWithParam<Hang> {};

TEST_P(HangCase, TheBallCanBeShot) {
    const Hang& h = GetParam();
    Course course(h.level);
    ASSERT_TRUE(course.ok());
    course.set_rotor_speed(h.rotor_speed);
    EXPECT_EQ(course.drop_and_shoot(h.ball), "")
        << "level " << h.level << ", windmill at " << h.rotor_speed << " degrees a second";
}

INSTANTIATE_TEST_SUITE_P(
    Soak, HangCase,
    ::testing::Values(
        // Between the windmill's posts, against the wall, under the arm tips.
        Hang{13, {-0.49f, 0.10f, 0.89f}, 300.0f}, Hang{13, {-0.49f, 0.10f, 0.89f}, -300.0f},
        Hang{13, {-0.49f, 0.10f, 0.89f}, 80.0f}, Hang{13, {-0.49f, 0.10f, 0.11f}, 300.0f},
        Hang{13, {-0.49f, 0.10f, 0.11f}, -300.0f},
        // Under its hub: the arms sweep it into a corner.
        Hang{13, {-0.50f, 0.10f, 0.50f}, 300.0f}, Hang{13, {-0.50f, 0.10f, 0.50f}, -80.0f}),
    kit::named_by<Hang>(&case_name));

// Every moving obstacle of every course: the ball laid in front of it, behind it and, for the
// windmill, in the plane of its arms, in the middle and against either wall.
class EveryObstacle : public ::testing::TestWithParam<int> {};

TEST_P(EveryObstacle, ABallRestingBesideItCanBeShot) {
    const int level = GetParam();
    Course course(level);
    ASSERT_TRUE(course.ok());
    // Windmills as fast as the game ever turns them, either way; the rest at their drawn rate.
    std::vector<float> rotor_speeds = {300.0f, -300.0f};
    for (float rotor_speed : rotor_speeds) {
        course.set_rotor_speed(rotor_speed);
        for (eng::Object* obstacle : course.obstacles()) {
            const bool windmill = obstacle->name() == "Windmill";
            if (!windmill && rotor_speed != rotor_speeds.front()) continue;
            eng::Transform& t = obstacle->transform();
            eng::Vec3 ahead = t.forward();
            ahead.y = 0;
            ahead = ahead.normalized();
            const eng::Vec3 side{ahead.z, 0, -ahead.x};
            std::vector<float> alongs = {-0.3f, 0.3f};
            if (windmill) alongs.push_back(0.0f);
            for (float along : alongs)
                for (float across : {-0.39f, 0.0f, 0.39f}) {
                    eng::Vec3 at = t.position() + ahead * along + side * across;
                    float y = 0;
                    ASSERT_TRUE(course.turf(at.x, at.z, y)) << "no turf under " << obstacle->name();
                    at.y = y + kBallRadius + 0.005f;
                    EXPECT_EQ(course.drop_and_shoot(at), "")
                        << "level " << level << ", " << obstacle->name() << ", along " << along
                        << ", across " << across << ", windmills at " << rotor_speed;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryObstacle, ::testing::Range(1, 51));

}  // namespace
