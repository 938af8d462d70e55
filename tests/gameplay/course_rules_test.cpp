/*
 * Plays the real course scene headless and checks the rules of a round: completing and failing a
 * level, falls, triggers, obstacles, the chosen ball and theme, and a scene reload. Every test
 * builds a Play, which starts a course from the saved settings it is given, lets the scene settle
 * and resumes the game. The test then drives the controls or moves objects directly, steps
 * simulated time and reads the outcome from the control, the interface, the log and the world.
 * Settings have to go in through the constructor, since they are written before the engine starts.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "gameplay/end_trigger.h"
#include "gameplay/input_control.h"
#include "gameplay/instantiate_environment.h"
#include "gameplay/level_max_hits.h"
#include "gameplay/load_track_theme.h"
#include "gameplay/ui_manager.h"
#include "tests/gameplay/course_fixture.h"
#include "tests/kit/fields.h"
#include "tests/kit/param_name.h"

namespace {

// The course scene at play: the in-game interface up, the ball resting on the tee.
struct Play {
    explicit Play(std::vector<std::pair<std::string, int>> saved = {}) : course(std::move(saved)) {
        if (!course.ok) throw std::runtime_error("the course scene did not load");
        // 1.2 s at 60 steps a second is 72 frames. The lookups after it throw when something is
        // missing, so a constructed Play never holds a null pointer.
        course.simulate(1.2f);
        ui = &course.component<UI_Manager>();
        control = &course.component<Input_Control>();
        ui->On_Click_Resume();
        ball = &course.object("Ball");
    }
    // A straight shot at a fill of the power bar.
    void shoot(float fill) {
        // The first press raises the power bar and the second plays the shot at whatever the bar
        // shows. No frame is stepped in between, so the sweep cannot move the fill off the value
        // set here. With a moving ball the first press is ignored, which is why tests check
        // Required_hits or wait for rest.
        control->On_Shoot_Click();
        control->Image_Power->set_fill_amount(fill);
        control->On_Shoot_Click();
    }
    // Owns the engine and its world; the pointers below borrow from it and are valid only while it
    // lives.
    CourseFixture course;
    UI_Manager* ui = nullptr;
    Input_Control* control = nullptr;
    eng::Object* ball = nullptr;
};

TEST(CourseRules, LastShotIntoTheHoleCompletesAndNeverFails) {
    Play p;
    // With one shot left, this shot takes the count to 0, where a ball at rest outside the hole
    // would fail the level. Completion has to win over that.
    kit::set_field(*p.ui, "Shots_Left", 1);
    p.shoot(0.66f);  // up the ramp and the length of the first course into the cup
    ASSERT_EQ(p.control->Required_hits, 1) << "the ball was not at rest";
    p.course.simulate(8.0f);
    EXPECT_TRUE(p.control->IsCompleted);
    EXPECT_FALSE(p.control->enabled());
    EXPECT_TRUE(p.ui->Panel_Level_Completed->active_self());
    EXPECT_FALSE(p.ui->Panel_Level_Failed->active_self());
    EXPECT_TRUE(p.course.logged("Level 1 : 1"));
    EXPECT_EQ(p.course.world().find("Cup Trigger"), nullptr) << "the hole switches itself off";
}

// A scene whose allowance list is short of the level still counts down to 0 and fails there.
TEST(CourseRules, AShortAllowanceListStillFailsTheLevelAtZero) {
    Play p({{"Selected_Level", 5}});
    auto& hits = p.course.component<Level_Max_Hits>();
    // Level 5 now lies past the end of a two-entry list. Reloading the details is expected to fall
    // back on the last entry.
    hits.levelHits.resize(2);
    p.ui->Load_Level_Details();
    const int allowance = hits.levelHits.back();
    ASSERT_EQ(p.ui->shots_left(), allowance);
    // The three extra rounds bound the loop if the level never fails: an allowance of 4 gives at
    // most 7 tries. They also give the count a chance to drop below 0, which the check inside
    // would catch.
    for (int shot = 0; shot < allowance + 3 && !p.ui->Panel_Level_Failed->active_self(); ++shot) {
        p.shoot(0.12f);  // the least power: a tap a few centimetres along the fairway
        p.course.simulate(3.0f);
        EXPECT_GE(p.ui->shots_left(), 0);
    }
    EXPECT_TRUE(p.ui->Panel_Level_Failed->active_self());
    EXPECT_EQ(p.ui->shots_left(), 0);
    EXPECT_EQ(p.control->Required_hits, allowance);
}

TEST(CourseRules, AFallReturnsTheBallToWhereItLastRested) {
    Play p;
    eng::Vec3 tee = p.ball->transform().position();
    EXPECT_EQ(p.control->Last_Position, tee);
    // Over the rough beside the course, as if it had jumped the wall.
    p.ball->transform().set_position(tee + eng::Vec3{3.0f, 0.5f, 0.0f});
    p.course.simulate(2.0f);
    EXPECT_TRUE(p.course.logged("Fall Detector"));
    // The ball is put back by the game and simulated on, so its position is compared within 2 cm,
    // not exactly.
    EXPECT_LT((p.ball->transform().position() - tee).length(), 0.02f);
    EXPECT_FALSE(p.ball->get_component<eng::RigidBody>()->is_kinematic());
}

TEST(CourseRules, OnlyTheBallTriggersTheHoleAndTheReplayTrigger) {
    Play p;
    eng::World& w = p.course.world();
    for (const char* trigger : {"Cup Trigger", "Replay_Trigger"}) {
        eng::Object& stone = w.create_object("Stone");
        // The stone starts 0.3 above the trigger and drops into it under gravity. A trigger that
        // reacted would switch itself off, and find would then return null.
        stone.transform().set_position(p.course.object(trigger).transform().position() +
                                       eng::Vec3{0, 0.3f, 0});
        stone.add_component<eng::SphereCollider>()->set_radius(0.05f);
        stone.add_component<eng::RigidBody>();
        p.course.simulate(1.5f);
        EXPECT_NE(w.find(trigger), nullptr) << trigger;
        w.destroy(stone);
        p.course.frames(1);
    }
    EXPECT_FALSE(p.control->IsCompleted);
    EXPECT_FALSE(p.control->AllowStoringReplay);
}

TEST(CourseRules, TheBallPassingTheReplayTriggerAllowsTheRecordingOnce) {
    Play p;
    p.shoot(0.52f);
    p.course.simulate(2.0f);
    // The ball must still be rolling here: coming to rest clears AllowStoringReplay, so a later
    // look would miss it.
    ASSERT_FALSE(p.control->Ball->get_component<eng::RigidBody>()->is_sleeping());
    ASSERT_EQ(p.course.world().find("Replay_Trigger"), nullptr) << "the ball went through it";
    EXPECT_TRUE(p.control->AllowStoringReplay);
    p.course.simulate(8.0f);  // the next rest consumes it
    EXPECT_FALSE(p.control->AllowStoringReplay);
}

// On level 14 a sliding door stands across the way; a ball that stops against it, while the door
// goes on rising and falling beside it, must still count as resting, or it could never be shot
// again.
TEST(CourseRules, ABallStoppedAtASlidingDoorCanBeShotAgain) {
    Play p({{"Selected_Level", 14}});
    eng::Object* door = p.course.world().find("Sliding_Door");
    ASSERT_TRUE(door);
    // Where a shot left it: on the turf against the door's near face (0.04 thick), off the middle.
    const eng::Transform& at = door->transform();
    const eng::Vec3 side = at.rotation() * eng::Vec3{1, 0, 0};
    // With the door centred on its position, its near face is 0.02 from there; a ball of radius
    // 0.1 set 0.15 back leaves a gap of about 0.03.
    p.ball->transform().set_position(at.position() - at.forward() * 0.15f + side * 0.2f +
                                     eng::Vec3{0, 0.1f, 0});
    p.ball->get_component<eng::RigidBody>()->set_velocity({0, 0, 0});
    p.course.simulate(3.0f);
    EXPECT_TRUE(p.ball->get_component<eng::RigidBody>()->is_sleeping());
    p.shoot(0.3f);
    // The count rises only if the first press was accepted, so this shows the button took the ball
    // as resting.
    EXPECT_EQ(p.control->Required_hits, 1);
}

struct BallCase {
    int saved;  // 0: nothing stored
    const char* mesh;
};

std::string case_name(const BallCase& c) {
    return "saved " + std::to_string(c.saved);
}
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BallCase.
void PrintTo(const BallCase& c, std::ostream* os) {
    *os << case_name(c);
}

class ChosenBall : public ::testing::TestWithParam<BallCase> {};

TEST_P(ChosenBall, ShowsItsMeshOnTheTee) {
    std::vector<std::pair<std::string, int>> saved;
    // For 0 the key is left out instead of being stored as 0, so that case covers a player with no
    // settings file.
    if (GetParam().saved) saved.push_back({"Selected_Ball", GetParam().saved});
    Play p(saved);
    auto mesh = p.ball->get_component<eng::MeshFilter>()->shared_mesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, GetParam().mesh);
    eng::Object& start = p.course.object("startposition");
    EXPECT_EQ(p.control->Ball_Follower->transform().euler_angles(),
              start.transform().euler_angles());
}

// A stored 12 expects the same mesh as 7, and nothing stored expects the first ball.
INSTANTIATE_TEST_SUITE_P(Table, ChosenBall,
                         ::testing::Values(BallCase{0, "ball_1"}, BallCase{3, "ball_3"},
                                           BallCase{7, "ball_7"}, BallCase{12, "ball_7"}),
                         kit::named_by<BallCase>(&case_name));

TEST(CourseRules, SecondThemePutsItsTexturesOnTheFirstAndThirdSharedMaterials) {
    Play first;
    auto& theme = first.course.component<Load_Track_Theme>();
    const auto& mats = theme.R1->shared_materials();
    ASSERT_GE(mats.size(), 3u);
    EXPECT_EQ(mats[0]->main_texture.name, "grass");
    EXPECT_EQ(mats[2]->main_texture.name, "wall_wood");
    // Copied by value to compare with the second course below: the middle slot must look the same
    // under both themes.
    std::string middle = mats[1]->main_texture.name;

    Play second({{"Selected_Track", 1}});
    auto& theme2 = second.course.component<Load_Track_Theme>();
    const auto& mats2 = theme2.R1->shared_materials();
    EXPECT_EQ(mats2[0]->main_texture.name, "turf_clay");
    EXPECT_EQ(mats2[2]->main_texture.name, "wall_stone");
    EXPECT_EQ(mats2[1]->main_texture.name, middle);
}

TEST(CourseRules, AReloadMakesNoSecondEnvironment) {
    // This flag is static and outlives a course, so an earlier test in the same process could have
    // left it set. Clearing it makes the first load start afresh.
    Instantiate_Environment::isLoaded = false;
    Play p;
    auto environments = [&] {
        int n = 0;
        // Entries of the object list can be null, hence the check before the name; each match adds
        // 1.
        for (eng::Object* o : p.course.world().objects()) n += o && o->name() == "Environment";
        return n;
    };
    EXPECT_EQ(environments(), 1);
    p.course.world().scenes().load(3);
    p.course.frames(2);
    EXPECT_EQ(environments(), 1);
}

}  // namespace
