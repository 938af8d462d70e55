/*
 * Checks what ray_cast reports and what it passes over. A table of downward rays runs against one
 * fixed scene and varies origin, length, layer mask and trigger handling; separate tests cover an
 * ignored object, a zero direction, hits whose collider has died, and slanted surfaces. A ray
 * returns whether it found something and fills a RaycastHit, whose collider, point, distance and
 * normal are then compared with the scene's known geometry.
 */
#include <limits>
#include <string>

#include "engine/physics/physics_layers.h"
#include "tests/engine/physics/physics_test_util.h"
#include "tests/kit/param_name.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

// Infinity is an accepted length, so a ray need not be given a finite reach.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The stack every case looks down on, from the top: a trigger volume (y 3..4), a crate on the
// ignore-ray-cast layer (top at 2), a table (top at 1), the floor (top at 0). The ball rests on
// the floor beside them.
struct RayCase {
    const char* name;
    // Rays go straight down from here, so the expected distance is simply origin.y less hit_y.
    Vec3 origin;
    float max_distance;
    // Layers the ray may hit. The default mask leaves out the crate's layer; kAllLayers includes
    // it.
    uint32_t mask;
    QueryTriggers triggers;
    // World-wide setting that applies when triggers is UseGlobal. Cases with Ignore or Collide
    // often set it the opposite way, to show that the ray's own choice wins.
    bool global_triggers;
    const char* expected;  // nullptr: no hit
    // Not read when expected is null.
    float hit_y;
};

std::string case_name(const RayCase& c) {
    return c.name;
}
// Lets GoogleTest show the case's name in a failure message.
void PrintTo(const RayCase& c, std::ostream* os) { *os << case_name(c); }

class RayTest : public ::testing::TestWithParam<RayCase> {};

// Builds the whole stack afresh for each case, so that a ray has to choose among the same
// candidates and a case differs in its query alone.
TEST_P(RayTest, DownwardRayHitsTheNearestSurfaceItMaySee) {
    const RayCase& c = GetParam();
    PhysicsFixture f;
    f.floor();
    f.box("table", {0, 0.5f, 0}, {2, 1, 2});
    // Sits on the table and covers x from -0.5 to 0.5, so rays at x = 0.2 pass through it before
    // reaching the table.
    f.box("crate", {0, 1.5f, 0}, {1, 1, 1}).set_layer(kIgnoreRaycastLayer);
    f.box("volume", {0, 3.5f, 0}, {2, 1, 2}, true);
    f.ball({5, 0.1f, 0});
    // The ball starts touching the floor; after half a second it must still lie there, with its
    // top at 0.2.
    f.simulate(0.5);
    f.physics().set_queries_hit_triggers(c.global_triggers);
    RaycastHit hit;
    const bool found =
        f.physics().ray_cast(c.origin, Vec3::down(), hit, c.max_distance, c.mask, c.triggers);
    // A miss ends the case here, as the hit holds nothing to compare.
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    // Stops on a miss, because the next line dereferences the hit's collider.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider()->object().name(), c.expected);
    EXPECT_NEAR(hit.point.y, c.hit_y, 2e-3f);
    EXPECT_NEAR(hit.distance, c.origin.y - c.hit_y, 2e-3f);
    // The surfaces struck are level, or in the ball's case struck at the very top, so the normal
    // points straight up.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

// From y = 10 the table's top is 9 away, so 8.9 falls short and 9.1 reaches it. The crate's top is
// 8 away, within both, so these cases also show that its layer is skipped. A ray that starts
// inside a shape does not report that shape: from the volume it finds the table, from the ball's
// centre the floor. The floor ends at x = 20, so a ray at x = 30 meets nothing, and one from y =
// -2 starts beneath its underside at -1.
INSTANTIATE_TEST_SUITE_P(Cases, RayTest,
                         ::testing::Values(RayCase{"skips_ignored_layer",
                                                   {0.2f, 10, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   "table",
                                                   1.0f},
                                           RayCase{"all_layers_sees_it",
                                                   {0.2f, 10, 0},
                                                   kUnlimited,
                                                   kAllLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   "crate",
                                                   2.0f},
                                           RayCase{"trigger_when_asked",
                                                   {0.2f, 10, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Collide,
                                                   false,
                                                   "volume",
                                                   4.0f},
                                           RayCase{"trigger_by_global_setting",
                                                   {0.2f, 10, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::UseGlobal,
                                                   true,
                                                   "volume",
                                                   4.0f},
                                           RayCase{"global_setting_off",
                                                   {0.2f, 10, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::UseGlobal,
                                                   false,
                                                   "table",
                                                   1.0f},
                                           RayCase{"from_inside_the_volume",
                                                   {0.2f, 3.5f, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Collide,
                                                   true,
                                                   "table",
                                                   1.0f},
                                           RayCase{"too_short",
                                                   {0.2f, 10, 0},
                                                   8.9f,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   nullptr,
                                                   0},
                                           RayCase{"just_long_enough",
                                                   {0.2f, 10, 0},
                                                   9.1f,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   "table",
                                                   1.0f},
                                           RayCase{"from_inside_the_ball",
                                                   {5, 0.1f, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   "floor",
                                                   0.0f},
                                           RayCase{"from_above_the_ball",
                                                   {5, 10, 0},
                                                   kUnlimited,
                                                   kDefaultRaycastLayers,
                                                   QueryTriggers::Ignore,
                                                   true,
                                                   "ball",
                                                   0.2f},
                                           RayCase{"nothing_below",
                                                   {30, 10, 0},
                                                   kUnlimited,
                                                   kAllLayers,
                                                   QueryTriggers::Collide,
                                                   true,
                                                   nullptr,
                                                   0},
                                           RayCase{"below_the_floor",
                                                   {0, -2, 0},
                                                   kUnlimited,
                                                   kAllLayers,
                                                   QueryTriggers::Collide,
                                                   true,
                                                   nullptr,
                                                   0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastTest, IgnoredObjectZeroDirectionAndDeadColliders) {
    PhysicsFixture f;
    f.floor();
    RigidBody& b = f.ball({0, 0.1f, 0});
    RaycastHit hit;
    // The ball's top is nearer, so reaching the floor proves that the ignored object was passed
    // over and did not end the search.
    ASSERT_TRUE(f.physics().ray_cast({0, 5, 0}, Vec3::down(), hit, kUnlimited, kAllLayers,
                                     QueryTriggers::Ignore, &b.object()));
    EXPECT_EQ(hit.collider()->object().name(), "floor");
    // The floor has a collider but no rigid body.
    EXPECT_EQ(hit.rigid_body(), nullptr);

    ASSERT_TRUE(f.physics().ray_cast({0, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.rigid_body(), &b);
    // A zero vector has no direction to follow and counts as a miss. The hit still holds the ball
    // from the cast above, which the next check relies on.
    EXPECT_FALSE(f.physics().ray_cast({0, 5, 0}, Vec3::zero(), hit));
    EXPECT_EQ(hit.rigid_body(), &b) << "a miss leaves the last hit as it was";

    // A kept hit outlives its collider safely.
    f.world().destroy_immediate(b.object());
    // b itself dangles now, so the hit is compared with null and not with the old address.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.rigid_body(), nullptr);
}

TEST(RaycastTest, SlantedRaysReportTheSurfaceNormal) {
    PhysicsFixture f;
    f.box("ramp", {0, 0, 0}, {4, 1, 4}, false, Quat::from_euler(30, 0, 0));
    RaycastHit hit;
    // The direction is not of unit length, about 1.02, and ray_cast takes it as it is.
    ASSERT_TRUE(f.physics().ray_cast({0, 5, 0}, {0, -1, 0.2f}, hit));
    // Derived from the same rotation as the ramp, so the expected normal follows whatever
    // convention from_euler uses.
    const Vec3 up = Quat::from_euler(30, 0, 0) * Vec3::up();
    EXPECT_NEAR(dot(hit.normal, up), 1.0f, 1e-4f);
    // The ramp is centred on the origin and 1 thick, so points on its top face lie 0.5 from the
    // centre along the normal, wherever on the face the ray lands.
    EXPECT_NEAR(dot(hit.point - Vec3(0, 0, 0), up), 0.5f, 1e-3f) << "on the ramp's top face";
}

}  // namespace
