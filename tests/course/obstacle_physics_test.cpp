/*
 * Puts a real ball on a floor and lets the obstacles meet it through the physics, where only the
 * outcome counts: whether the ball was moved, stopped or let through. The colliders sit on
 * children of the driven object, so these tests also show that a parent's motion reaches them.
 */
#include <gtest/gtest.h>

#include "course/auto_door.h"
#include "course/rotor.h"
#include "tests/course/course_test_world.h"

namespace {

// The course pieces are built as the course generator builds them: shapes on child objects of
// the part the component turns or slides.
struct Corridor {
    // The floor is 0.2 m thick and centred at -0.1, so its top is y = 0 and a ball of radius 0.1
    // rests at 0.1.
    explicit Corridor(CourseTestWorld& tw) {
        eng::Object& floor = tw.world().create_object("Floor");
        floor.transform().set_position({0, -0.1f, 0});
        floor.add_component<eng::BoxCollider>()->set_size({1, 0.2f, 8});
        ball = &tw.body("Ball", {0, 0.1f, -0.6f}, "ball");
        ball->set_use_gravity(true);
        ball->set_max_angular_velocity(200.0f);  // free to roll, as the game's ball
    }
    eng::RigidBody* ball;
};

TEST(ObstaclePhysics, ATurningWindmillArmKnocksARestingBallAway) {
    CourseTestWorld tw;
    Corridor lane(tw);
    lane.ball->transform().set_position({0.2f, 0.1f, 0});  // in the plane the arms sweep
    eng::Object& windmill = tw.world().create_object("Windmill");
    windmill.transform().set_position({0, 0.5f, 0});
    windmill.transform().set_local_euler_angles({0, 0, 45});
    auto* rotor = windmill.add_component<Rotor>();
    rotor->OperationType = Rotor::Speed_Type::Manual;
    rotor->Speed = -200;  // the lower arm swings towards +x, into the ball
    // The arm reaches 0.46 m from a pivot at 0.5 m, so its tip clears the floor by 0.04 m and
    // still meets the ball.
    eng::Object& arm = tw.world().create_object("Rotor Arm", &windmill.transform());
    arm.transform().set_local_scale({0.07f, 0.92f, 0.05f});
    arm.add_component<eng::BoxCollider>();
    tw.simulate(1.0f);
    const eng::Vec3 p = lane.ball->transform().position();
    EXPECT_GT(std::abs(p.x - 0.2f) + std::abs(p.z), 0.1f) << "the arm went through the ball";
}

TEST(ObstaclePhysics, AClosedDoorStopsTheBallAndAnOpenOneLetsItUnder) {
    struct Case {
        // The panel is 0.22 m high. Centred at 0.115 it starts 0.005 m above the floor and blocks
        // the ball; at 0.435 its lower edge is at 0.325, above the ball's top at 0.2.
        float door_y;  // the panel's centre
        bool passes;
    } cases[] = {{0.115f, false}, {0.435f, true}};
    for (const Case& k : cases) {
        CourseTestWorld tw;
        Corridor lane(tw);
        eng::Object& gate = tw.world().create_object("Sliding_Door");
        gate.transform().set_position({0, 0, 1});
        eng::Object& panel = tw.world().create_object("Door", &gate.transform());
        panel.transform().set_local_position({0, k.door_y, 0});
        panel.transform().set_local_scale({0.98f, 0.22f, 0.08f});
        panel.add_component<eng::BoxCollider>();
        // One marker at the panel's own height serves as both ends, so the running door holds
        // still.
        eng::Object& marker = tw.world().create_object("Pos_Up", &gate.transform());
        marker.transform().set_local_position({0, k.door_y, 0});
        auto* door = gate.add_component<Auto_Door>();
        door->OperationType = Auto_Door::Speed_Type::Manual;
        door->Speed = 3;
        door->Delay = 100;
        door->Door = &panel;
        door->Pos_Up = &marker;
        door->Pos_Down = &marker;
        tw.frames(1);
        lane.ball->set_velocity({0, 0, 3});
        tw.simulate(1.0f);
        EXPECT_EQ(lane.ball->transform().position().z > 1.1f, k.passes) << "door at " << k.door_y;
    }
}

}  // namespace
