/*
 * Builds a small physics world for each test, lets it step, acts on a ball through the body's
 * setters, its forces or its transform, and steps again to compare velocity, position and the
 * at-rest flag with worked-out values. Most tests settle the scene first, because what counts is
 * how a resting or moving body answers the next change. The waiting helper run_until is read by
 * sign: positive is the time at which the condition came true, negative means it never did in the
 * time given.
 */
#include <cmath>

#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_test_util.h"
#include "tests/kit/param_name.h"

using namespace eng;
using physics_test::flat_distance;
using physics_test::PhysicsFixture;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

struct PushCase {
    ForceMode mode;
    Vec3 push;
    float mass;
    Vec3 velocity_after_one_step;
};

// Serves both as the test name and as the printed parameter. The first case ends in
// _push_0_0_3.5_mass_1.75, with the mode as its enum number. Cases that agree in mode, push and
// mass would share this text, so a new case must differ in one of them.
std::string case_name(const PushCase& c) {
    std::ostringstream s;
    s << "mode_" << static_cast<int>(c.mode) << "_push_" << c.push.x << "_" << c.push.y << "_"
      << c.push.z << "_mass_" << c.mass;
    return s.str();
}
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << case_name(c);
}

// In free space (no gravity, nothing to touch) so only the push changes the velocity.
class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, ChangesVelocityAsTheModeSays) {
    const PushCase& c = GetParam();
    PhysicsFixture f;
    RigidBody& b = f.ball({0, 5, 0}, 0.1f, c.mass);
    b.set_use_gravity(false);
    b.set_angular_drag(0);
    // The push goes to a body that has been stepped once already, and exactly one step follows it,
    // so a Force or Acceleration acts for kStep and no longer.
    f.world().step_frame(kStep);
    b.add_force(c.push, c.mode);
    f.world().step_frame(kStep);
    EXPECT_NEAR(b.velocity().x, c.velocity_after_one_step.x, 1e-3f);
    EXPECT_NEAR(b.velocity().y, c.velocity_after_one_step.y, 1e-3f);
    EXPECT_NEAR(b.velocity().z, c.velocity_after_one_step.z, 1e-3f);
}

// Impulse divides by mass: 3.5 / 1.75 = 2 m/s. VelocityChange ignores it: 2 m/s at mass 3. Force
// gives 100 * 0.02 / 2 = 1 m/s, and Acceleration gives -50 * 0.02 = -1 m/s whatever the mass of 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(
        // The game's shots: mass 3 - 2.5 * fill, impulse along the aim.
        PushCase{ForceMode::Impulse, {0, 0, 3.5f}, 1.75f, {0, 0, 2.0f}},
        PushCase{ForceMode::Impulse, {3, 0, 4}, 0.525f, {3 / 0.525f, 0, 4 / 0.525f}},
        PushCase{ForceMode::VelocityChange, {0, 2, 0}, 3.0f, {0, 2, 0}},
        // Forces act over one fixed step: F * dt / m.
        PushCase{ForceMode::Force, {0, 0, 100}, 2.0f, {0, 0, 100 * kStep / 2.0f}},
        PushCase{ForceMode::Acceleration, {-50, 0, 0}, 4.0f, {-50 * kStep, 0, 0}}),
    kit::named_by<PushCase>(&case_name));

TEST(RigidBodyTest, ImpulseOnARestingBallTakesEffect) {
    PhysicsFixture f;
    f.floor();
    RigidBody& b = f.ball({0, 0.1f, 0}, 0.1f, 1.75f);
    f.simulate(1.0);
    ASSERT_TRUE(b.is_sleeping());
    b.add_force({0, 0, 3.5f}, ForceMode::Impulse);
    // Checked before any step: the impulse itself must wake the ball and set its velocity, 3.5 /
    // 1.75 = 2 m/s. Without losses it would then roll 1 m in half a second, so 0.5 m leaves room
    // for friction.
    EXPECT_FALSE(b.is_sleeping());
    EXPECT_NEAR(b.velocity().z, 2.0f, 1e-4f);
    f.simulate(0.5);
    EXPECT_GT(b.transform().position().z, 0.5f);
}

TEST(RigidBodyTest, ShotBallRollsStopsAndCountsAsAtRestSoonAfter) {
    PhysicsFixture f;
    f.floor();
    RigidBody& b = f.ball({0, 0.1f, 0});
    f.simulate(1.0);
    const Vec3 start = b.transform().position();
    b.add_force({0, 0, 3.0f}, ForceMode::Impulse);
    // -1 stands for "not yet", so a ball that never stops or never rests fails the checks after
    // the loop.
    double t = 0, stopped = -1, rest = -1;
    for (; t < 20 && rest < 0; t += 1.0 / 60) {
        f.world().step_frame(1.0f / 60);
        // Noted before the at-rest check below, so a ball may stop and come to rest in the same
        // frame, but not rest in an earlier one.
        if (stopped < 0 && b.velocity().length() < 0.01f) stopped = t;
        if (b.is_sleeping()) rest = t;
        if (stopped < 0) {
            ASSERT_FALSE(b.is_sleeping()) << "at rest while rolling at " << b.velocity().length();
        }
    }
    ASSERT_GT(stopped, 0.5) << "the ball never rolled";
    ASSERT_GT(rest, 0) << "the ball never came to rest";
    EXPECT_LE(rest - stopped, 0.3);
    EXPECT_GT(flat_distance(start, b.transform().position()), 1.0f);
    EXPECT_NEAR(b.transform().position().y, 0.1f, 2e-3f);
}

// A ball that keeps moving, however slowly, never counts as at rest.
TEST(RigidBodyTest, SlowlyRollingBallsAreNotAtRest) {
    {
        PhysicsFixture f;  // frictionless floor, 4 cm/s: just under the sleep threshold for speed
        Object& floor = f.floor();
        floor.get_component<BoxCollider>()->set_material({0, 0, 0});
        RigidBody& b = f.ball({0, 0.1f, 0});
        b.object().get_component<SphereCollider>()->set_material({0, 0, 0});
        b.set_angular_drag(0);
        f.world().step_frame(kStep);
        b.set_velocity({0, 0, 0.1f});
        // Negative: not asleep at any moment of the 3 s. At 0.1 m/s the ball covers 0.3 m in that
        // time, so the 0.25 m below also shows that it hardly slowed.
        EXPECT_LT(f.run_until([&] { return b.is_sleeping(); }, 3.0), 0);
        EXPECT_GT(b.transform().position().z, 0.25f);
    }
    {
        PhysicsFixture f;  // a 10 degree slope: rolls on and speeds up
        Object& slope =
            f.box("slope", {0, -0.5f, 0}, {4, 1, 60}, false, Quat::from_euler(10, 0, 0));
        // In the slope's own frame its top is at 0.5, so 0.601 is the ball's radius of 0.1 above
        // it plus a gap of 1 mm. The start turns with the slope.
        const Vec3 start = slope.transform().transform_point({0, 0.601f, -20});
        RigidBody& b = f.ball(start);
        EXPECT_LT(f.run_until([&] { return b.is_sleeping(); }, 3.0), 0);
        EXPECT_GT(b.velocity().length(), 1.0f);
        EXPECT_GT(distance(start, b.transform().position()), 2.0f);
    }
}

TEST(RigidBodyTest, KinematicBallHangsThenFallsAndLandsWhenDynamicAgain) {
    PhysicsFixture f;
    f.floor();
    RigidBody& b = f.ball({0, 2, 0});
    b.set_is_kinematic(true);
    f.simulate(0.3);
    EXPECT_FALSE(b.is_sleeping()) << "a ball held for a moment is not resting";
    f.simulate(0.7);
    EXPECT_EQ(b.transform().position(), Vec3(0, 2, 0));
    EXPECT_EQ(b.velocity(), Vec3::zero());
    EXPECT_TRUE(b.is_sleeping()) << "a kinematic body left alone is at rest";
    b.add_force({0, 5, 0}, ForceMode::Impulse);  // ignored while kinematic
    b.transform().set_position({1, 2, 0});       // code moves it: no longer at rest
    f.simulate(0.3);
    EXPECT_FALSE(b.is_sleeping());
    EXPECT_EQ(b.transform().position(), Vec3(1, 2, 0));

    // Neither the ignored impulse nor the jump from x = 0 to x = 1 may turn up as velocity now.
    // The fall of 1.9 m takes about 0.6 s, which leaves the rest of the 3 s for settling.
    b.set_is_kinematic(false);
    EXPECT_EQ(b.velocity(), Vec3::zero());
    ASSERT_GT(f.run_until([&] { return b.is_sleeping(); }, 3.0), 0);
    EXPECT_NEAR(b.transform().position().y, 0.1f, 2e-3f);
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-3f);
}

TEST(RigidBodyTest, TeleportedBallIsAtItsNewPlaceNextStepAndKeepsItsVelocity) {
    PhysicsFixture f;
    RigidBody& b = f.ball({0, 5, 0});
    b.set_use_gravity(false);
    b.set_velocity({1, 0, 0});
    f.world().step_frame(kStep);
    b.transform().set_position({10, 5, 0});
    f.world().step_frame(kStep);
    // One step at 1 m/s from the new place: 10 + 0.02. Had the jump been taken for motion, the
    // velocity would be near 500 m/s.
    EXPECT_NEAR(b.transform().position().x, 10 + kStep, 1e-4f);
    EXPECT_NEAR(b.velocity().x, 1.0f, 1e-4f);
}

TEST(RigidBodyTest, FieldsTakeEffect) {
    PhysicsFixture f;
    RigidBody& drag = f.ball({0, 5, 0}, 0.1f, 1, "drag");
    drag.set_use_gravity(false);
    drag.set_drag(2.0f);
    drag.set_velocity({0, 0, 4});
    RigidBody& spin = f.ball({5, 5, 0}, 0.1f, 1, "spin");
    spin.set_use_gravity(false);
    spin.set_max_angular_velocity(7);
    spin.set_angular_velocity({0, 50, 0});
    RigidBody& falls = f.ball({10, 5, 0}, 0.1f, 1, "falls");
    f.simulate(1.0);
    // 4 * exp(-2) is about 0.54 m/s.
    EXPECT_NEAR(drag.velocity().z, 4 * std::exp(-2.0f), 0.02f);  // speed decays as exp(-drag * t)
    EXPECT_NEAR(drag.transform().position().y, 5.0f, 1e-4f);     // no gravity: it does not fall
    // The 50 asked for is cut to the limit of 7; the lower bound shows that the ball still spins
    // and was not simply stopped.
    EXPECT_LE(spin.angular_velocity().length(), 7.0f + 1e-3f);
    EXPECT_GT(spin.angular_velocity().length(), 6.0f);
    EXPECT_NEAR(falls.transform().position().y, 5 - 0.5f * 9.81f, 0.05f);

    // A field written through the registry, as a scene or the editor would, counts from the next
    // step.
    const FieldInfo* field = falls.class_info().find_field("is_kinematic");
    // The write below goes past set_is_kinematic, so the body has to notice the change by itself.
    // Already falling at nearly 10 m/s, it would otherwise drop about 6 m in the half second.
    ASSERT_NE(field, nullptr);
    *static_cast<bool*>(field->address(falls)) = true;
    const float y = falls.transform().position().y;
    f.simulate(0.5);
    EXPECT_FLOAT_EQ(falls.transform().position().y, y);
}

TEST(RigidBodyTest, NonPositiveMassIsRefusedWithAnErrorNamingTheObject) {
    PhysicsFixture f;
    RigidBody& b = f.ball({0, 5, 0}, 0.1f, 2.0f, "heavy");
    // NaN is in the list because every ordered comparison with it is false, so a plain "mass <= 0"
    // test would let it through.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        b.set_mass(bad);
        EXPECT_EQ(b.mass(), 2.0f);
    }
    EXPECT_EQ(f.log().error_count(), 3u);
    EXPECT_NE(f.log().lines().back().find("'heavy'"), std::string::npos);
    // Shows that the simulated mass is still 2 as well, not just the reported one: 4 / 2 = 2 m/s.
    b.add_force({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(b.velocity().z, 2.0f, 1e-4f);

    // From a scene file: the default mass stands in, and the body still falls.
    f.world().begin_batch();
    // The bad mass is written straight into the field while the batch is open, past set_mass; the
    // error and the default of 1 are looked for once the batch has ended.
    Object& o = f.world().create_object("weightless");
    auto* scene_body = o.add_component<RigidBody>();
    *static_cast<float*>(scene_body->class_info().find_field("mass")->address(*scene_body)) = -3.0f;
    f.world().end_batch();
    EXPECT_NE(f.log().lines().back().find("RigidBody on 'weightless'"), std::string::npos);
    EXPECT_EQ(scene_body->mass(), 1.0f);
    f.simulate(0.2);
    EXPECT_LT(o.transform().position().y, -0.1f);
}

TEST(RigidBodyTest, TimeScaleZeroStopsTheSimulation) {
    PhysicsFixture f;
    RigidBody& b = f.ball({0, 5, 0});
    f.simulate(0.2);
    const Vec3 held = b.transform().position();
    const Vec3 speed = b.velocity();
    f.world().time().time_scale = 0;
    f.simulate(1.0);
    // Exact equality: with the clock stopped, not even a rounding error may creep in. The velocity
    // is kept too, so the fall goes on from its old speed afterwards.
    EXPECT_EQ(b.transform().position(), held);
    EXPECT_EQ(b.velocity(), speed);
    f.world().time().time_scale = 1;
    f.simulate(0.2);
    EXPECT_LT(b.transform().position().y, held.y - 0.1f);
}

}  // namespace

// A course detached from its parent at level start keeps its world pose: its floor must stay
// static, or it would keep the ball resting on it awake for the whole level.
TEST(RigidBodyTest, ReparentingAFloorWithoutMovingItKeepsItStaticAndTheBallAtRest) {
    PhysicsFixture f;
    eng::Object& holder = f.world().create_object("course holder");
    holder.transform().set_position({2, 0, 1});
    eng::Object& floor = f.floor();
    // Attaching and detaching both keep the world pose, so with the holder at (2, 0, 1) the
    // floor's local position changes while its place in the world does not.
    floor.transform().set_parent(&holder.transform(), true);
    RigidBody& b = f.ball({0, 0.1f, 0});
    f.simulate(0.5);
    floor.transform().set_parent(nullptr, true);
    EXPECT_GT(f.run_until([&] { return b.is_sleeping(); }, 1.0), 0.0);
    // Moving it for real still makes it a moving floor that carries what rests on it.
    const Vec3 rested = b.transform().position();
    // 15 steps of 5 cm move the floor 0.75 m at 2.5 m/s. The ball may slip or roll on it, so only
    // 5 cm of that is asked of it.
    for (int i = 0; i < 15; ++i) {
        floor.transform().set_position(floor.transform().position() + eng::Vec3{0.05f, 0, 0});
        f.world().step_frame(kStep);
    }
    EXPECT_FALSE(b.is_sleeping());
    EXPECT_GT(b.transform().position().x - rested.x, 0.05f);
}
