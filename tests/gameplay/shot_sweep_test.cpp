// Every shot ends: from the tee of every level, in eight directions at full and half power, the
// ball comes to rest on the course (or is put back where it last rested) within 20 s of game
// time, the shot loop takes the next press, and the aim pivot never goes below the turf. A ball
// that flies over a wall and falls past the catch object hangs the level for good, so this runs
// on every course, with its moving obstacles and boosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/emulation.h"
#include "tests/kit/fields.h"

namespace {

constexpr float kBallRadius = 0.1f;
constexpr int kShotFrames = 60 * 20;  // 20 s of game time at 60 frames per second
// Every course's lowest turf is at y = 0; the cup of the hole is the only place below it.
constexpr float kLowestTurf = 0.0f;
constexpr float kHoleTileHalf = 0.5f;

struct Shot {
    float yaw_offset;  // degrees from the tee's own direction
    float fill;        // the power bar's fill when the shot is played
};

std::string describe(const Shot& s) {
    std::ostringstream out;
    out << "yaw +" << s.yaw_offset << ", fill " << s.fill;
    return out.str();
}

class SweptLevel {
public:
    explicit SweptLevel(int number) : number_(number) { reload(); }

    // Plays one shot from the tee; an empty string when it ended, else what went wrong.
    std::string play(const Shot& shot) {
        if (!course_->ok) return "the course scene did not load";
        if (!put_on_tee()) return "the ball did not settle on the tee";
        kit::set_field(*ui_, "Shots_Left",
                       99);  // the sweep is about the shot ending, not about the allowance
        eng::Transform& pivot = control_->Ball_Follower->transform();
        pivot.set_euler_angles({0, tee_yaw_ + shot.yaw_offset, 0});
        control_->On_Shoot_Click();
        if (control_->Shoot_Count != 1) return "the first press was refused";
        control_->Image_Power->set_fill_amount(shot.fill);
        int hits = control_->Required_hits;
        control_->On_Shoot_Click();
        if (control_->Required_hits != hits + 1) return "the shot was not played";
        size_t falls_before = falls();
        float lowest = kLowestTurf;  // of the pivot while the ball is not over the hole
        for (int f = 0; f < kShotFrames; ++f) {
            course_->frames(1);
            if (control_->IsCompleted) {
                holed_ = true;
                ++holed;
                return pivot_fault(lowest);
            }
            if (!over_hole()) lowest = std::min(lowest, pivot.position().y);
            if (f > 10 && body()->is_sleeping() && !control_->Do_Check) {
                if (!on_course()) return "the ball rests off the course";
                if (falls() > falls_before) {
                    // Put back where it last rested: the tee the shot was played from.
                    ++recovered;
                    if ((ball_->transform().position() - tee_).length() > 0.05f)
                        return "the fallen ball was not put back on the tee";
                }
                // The shot loop takes the next press; then back to aiming for the next shot.
                control_->On_Shoot_Click();
                if (control_->Shoot_Count != 1) return "the press after the rest was refused";
                control_->Shoot_Count = 0;
                return pivot_fault(lowest);
            }
        }
        eng::Vec3 p = ball_->transform().position();
        std::ostringstream out;
        out << "the ball never came to rest; it is at (" << p.x << ", " << p.y << ", " << p.z
            << ")";
        return out.str();
    }

    int recovered = 0;  // shots whose ball fell off and was put back
    int holed = 0;      // shots that holed out

    // A ball in the hole ends the level: the next shot starts a fresh one.
    void after_shot() {
        if (holed_) reload();
        holed_ = false;
    }

private:
    void reload() {
        course_.reset();
        course_ = std::make_unique<CourseFixture>(
            std::vector<std::pair<std::string, int>>{{"Selected_Level", number_}});
        if (!course_->ok) return;
        course_->simulate(1.2f);
        ui_ = &course_->component<UI_Manager>();
        control_ = &course_->component<Input_Control>();
        ball_ = control_->Ball.get();
        eng::Transform& tee = course_->object("startposition").transform();
        tee_ = tee.position();
        tee_yaw_ = tee.euler_angles().y;
        hole_ = course_->object("Hole").transform().position();
    }

    static std::string pivot_fault(float lowest) {
        if (lowest >= kLowestTurf) return "";
        std::ostringstream out;
        out << "the aim pivot followed the ball below the turf, to y " << lowest;
        return out.str();
    }

    bool over_hole() const {
        eng::Vec3 d = ball_->transform().position() - hole_;
        return std::abs(d.x) < kHoleTileHalf && std::abs(d.z) < kHoleTileHalf;
    }

    size_t falls() const {
        size_t n = 0;
        for (const auto& line : course_->engine.log().lines()) n += line == "Fall Detector";
        return n;
    }

    eng::RigidBody* body() { return ball_->get_component<eng::RigidBody>(); }

    // Moves the ball back to the tee, still, and waits for the rest check to take it there.
    bool put_on_tee() {
        if ((ball_->transform().position() - tee_).length() > 1e-3f) {
            body()->set_is_kinematic(true);
            ball_->transform().set_position(tee_);
            body()->set_velocity({});
            body()->set_angular_velocity({});
            course_->frames(2);
            body()->set_is_kinematic(false);
        }
        for (int f = 0; f < 60 * 3; ++f) {
            if (body()->is_sleeping() && !control_->Do_Check) return true;
            course_->frames(1);
        }
        return false;
    }

    // Turf of the course right under the ball (not the catch object, not the void).
    bool on_course() {
        auto* physics = course_->world().find_system<eng::PhysicsWorld>();
        eng::RaycastHit hit;
        if (!physics->ray_cast(ball_->transform().position(), {0, -1, 0}, hit, kBallRadius + 0.05f,
                               eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore))
            return false;
        return hit.collider() && hit.collider()->object().tag() != "Fall_Detector";
    }

    int number_;
    std::unique_ptr<CourseFixture> course_;
    UI_Manager* ui_ = nullptr;
    Input_Control* control_ = nullptr;
    eng::Object* ball_ = nullptr;
    eng::Vec3 tee_;
    eng::Vec3 hole_;
    float tee_yaw_ = 0;
    bool holed_ = false;
};

class EveryShotEnds : public ::testing::TestWithParam<int> {};

TEST_P(EveryShotEnds, EightDirectionsFullAndHalfPower) {
    MG_SWEEP_LEVEL(GetParam());
    SweptLevel level(GetParam());
    for (float fill : {0.99f, 0.5f})
        for (int k = 0; k < 8; ++k) {
            Shot shot{45.0f * float(k), fill};
            std::string fault = level.play(shot);
            EXPECT_EQ(fault, "") << "level " << GetParam() << ", " << describe(shot);
            level.after_shot();
        }
    std::printf("level %d: %d of 16 shots fell off and were put back, %d holed out\n", GetParam(),
                level.recovered, level.holed);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShotEnds, ::testing::Range(1, 51));

}  // namespace
