#include <string>
#include <vector>

#include "tests/engine/physics/physics_test_util.h"

using namespace eng;
using physics_test::EventLog;
using physics_test::PhysicsFixture;
using Lines = std::vector<std::string>;

namespace {

// A ball flying along +z through a 5 cm thick trigger gate, at speeds from a gentle roll to
// faster than any shot: every pass is one enter and one exit, heard by both objects.
class TriggerPassTest : public ::testing::TestWithParam<float> {};

TEST_P(TriggerPassTest, OneEnterAndOneExitPerPass) {
    const float speed = GetParam();
    PhysicsFixture f;
    Object& gate = f.box("gate", {0, 1, 0}, {2, 2, 0.05f}, true);
    f.listen(gate);
    RigidBody& b = f.ball({0, 1, -1});
    f.listen(b.object());
    b.set_use_gravity(false);
    b.set_velocity({0, 0, speed});
    f.simulate(2.0 / speed + 0.2);
    ASSERT_GT(b.transform().position().z, 0.5f) << "the ball did not get through";
    EXPECT_EQ(f.events(),
              (Lines{"gate enter ball", "ball enter gate", "gate exit ball", "ball exit gate"}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerPassTest, ::testing::Values(1.0f, 10.0f, 40.0f, 100.0f));

TEST(EventsTest, BallRestingInATriggerEntersOnceAndNeverLeaves) {
    PhysicsFixture f;
    f.floor();
    Object& hole = f.box("hole", {0, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, true);
    f.listen(hole);
    RigidBody& b = f.ball({0, 0.5f, 0});
    ASSERT_GT(f.run_until([&] { return b.is_sleeping(); }, 3.0), 0);
    f.simulate(1.0);
    EXPECT_EQ(f.events(), (Lines{"hole enter ball"}));
}

TEST(EventsTest, CollisionBeginsOnceWithTheOtherObjectOnBothSides) {
    PhysicsFixture f;
    Object& floor = f.floor();
    EventLog& floor_log = f.listen(floor);
    RigidBody& b = f.ball({0, 1.1f, 0});
    EventLog& ball_log = f.listen(b.object());
    ASSERT_GT(f.run_until([&] { return b.is_sleeping(); }, 3.0), 0);
    f.simulate(1.0);
    EXPECT_EQ(f.events(), (Lines{"ball hit floor", "floor hit ball"}));
    // The ball fell 1 m: it met the floor at about 4.4 m/s, downwards.
    EXPECT_EQ(ball_log.last.collider, floor.get_component<BoxCollider>());
    EXPECT_NEAR(ball_log.last.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ball_log.last.relative_velocity.y, -4.43f, 0.15f);
    EXPECT_NEAR(ball_log.last.point.y, 0.0f, 0.01f);
    EXPECT_EQ(floor_log.last.object, &b.object());
    EXPECT_NEAR(floor_log.last.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(floor_log.last.relative_velocity.y, 4.43f, 0.15f);

    // A new contact is a new collision: rolled into a wall.
    f.events().clear();
    f.listen(f.box("wall", {0, 0.5f, 1}, {2, 1, 0.1f}));
    b.set_velocity({0, 0, 2});
    f.simulate(1.0);
    EXPECT_EQ(f.events(), (Lines{"ball hit wall", "wall hit ball"}));
}

TEST(EventsTest, HandlersMayDestroyDeactivateOrMoveObjects) {
    PhysicsFixture f;
    f.floor();
    // A hole that switches itself off, a portal that moves the ball, a trap that destroys it.
    Object& hole = f.box("hole", {0, 0.3f, 1}, {1, 0.6f, 0.2f}, true);
    f.listen(hole).on_enter = [](EventLog& self, Component&) { self.object().set_active(false); };
    Object& portal = f.box("portal", {0, 0.3f, 2}, {1, 0.6f, 0.2f}, true);
    f.listen(portal).on_enter = [](EventLog&, Component& other) {
        other.transform().set_position({10, 0.1f, 5});
    };
    Object& trap = f.box("trap", {10, 0.3f, 6}, {1, 0.6f, 0.2f}, true);
    f.listen(trap).on_enter = [](EventLog& self, Component& other) {
        self.world().destroy_immediate(other.object());
    };
    RigidBody& b = f.ball({0, 0.1f, 0});
    f.simulate(0.5);
    f.listen(b.object());
    b.set_velocity({0, 0, 3});
    f.simulate(3.0);
    // The hole switched itself off before the ball heard of it: the ball still does. The trap's
    // victim hears nothing more.
    EXPECT_EQ(f.events(),
              (Lines{"hole enter ball", "ball enter hole", "portal enter ball", "ball enter portal",
                     "portal exit ball", "ball exit portal", "trap enter ball"}));
    EXPECT_EQ(f.world().find("ball"), nullptr);
    EXPECT_EQ(f.physics().body_count(), 3u);  // floor, portal, trap
}

TEST(EventsTest, ObjectsThatDoNotMoveRaiseNoEvents) {
    PhysicsFixture f;
    Object& floor = f.floor();
    f.listen(floor);
    f.listen(f.box("volume", {0, 0, 0}, {1, 1, 1}, true));   // overlaps the floor
    f.listen(f.box("post", {0, 0.5f, 0}, {0.2f, 1, 0.2f}));  // stands in the volume
    f.simulate(1.0);
    EXPECT_TRUE(f.events().empty());
}

}  // namespace
