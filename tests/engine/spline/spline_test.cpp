/*
 * Checks the geometry of a spline through node objects: position, tangent, rotation and length for
 * a parameter from 0 to 1. Tests build curves in the fixture's world, change settings or nodes on
 * the returned spline, and query it again, so results must follow the current state of the scene.
 * The parameter measures distance along the curve, which is why positions, pace and node rotations
 * can be predicted from segment lengths. Further cases cover too few or repeated nodes, bad
 * settings and a hand-made node list.
 */
#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "tests/engine/spline/spline_test_world.h"

namespace {

using eng::Quat;
using eng::Spline;
using eng::Vec3;

class SplineTest : public ::testing::Test {
protected:
    spline_test::SplineWorld t;
};

std::vector<std::string> names(const std::vector<eng::Object*>& nodes) {
    std::vector<std::string> out;
    for (const eng::Object* n : nodes) out.push_back(n->name());
    return out;
}

// The smallest distance from `point` to the curve, sampled finely.
float distance_to_curve(const Spline& s, Vec3 point) {
    float best = std::numeric_limits<float>::max();
    // Takes 4001 samples, both ends included. On a curve 15 units long they lie about 0.004 apart,
    // well inside the 0.01 that the node test allows.
    for (int i = 0; i <= 4000; ++i)
        best = std::min(best, eng::distance(s.position_at(i / 4000.0f), point));
    return best;
}

TEST_F(SplineTest, NodesAreTheMarkedObjectsBelowInNameOrder) {
    eng::Object& curve = t.world().create_object("Curve");
    // Children in reverse order, one node a level deeper, and objects that are not nodes.
    t.node(curve, "0010", {10, 0, 0});
    t.node(curve, "0009", {9, 0, 0});
    eng::Object& holder = t.world().create_object("Holder", &curve.transform());
    t.node(holder, "0001", {1, 0, 0});
    t.world().create_object("0005", &curve.transform()).transform().set_position({50, 0, 0});
    // An inactive object still counts as a node and is the start of the curve.
    t.node(curve, "0000", {0, 0, 0}).set_active(false);
    auto* spline = curve.add_component<Spline>();
    curve.add_component<eng::SplineNode>();  // the curve object itself is not one of its nodes

    EXPECT_EQ(names(spline->control_nodes()),
              (std::vector<std::string>{"0000", "0001", "0009", "0010"}));
    EXPECT_VEC3_NEAR(spline->position_at(0.0f), eng::Vec3(0, 0, 0), 1e-6f);
    EXPECT_VEC3_NEAR(spline->position_at(1.0f), eng::Vec3(10, 0, 0), 1e-6f);
    // The unmarked object at x = 50 would pull the curve to it if it counted; the last real node
    // is at x = 10, which leaves a gap of about 40.
    EXPECT_GT(distance_to_curve(*spline, {50, 0, 0}), 30.0f);
}

TEST_F(SplineTest, PassesThroughEveryNode) {
    const std::vector<Vec3> points{{0, 0, 0}, {3, 1, 0}, {3.5, 1, 4}, {-2, 0, 9}, {-2.2, 0.5, 9.4}};
    for (auto kind : {eng::SplineInterpolation::CatmullRom, eng::SplineInterpolation::Linear}) {
        Spline& s = t.curve(points);
        s.interpolation = kind;
        EXPECT_VEC3_NEAR(s.position_at(0.0f), points.front(), 1e-6f);
        EXPECT_VEC3_NEAR(s.position_at(1.0f), points.back(), 1e-6f);
        for (Vec3 p : points) EXPECT_LT(distance_to_curve(s, p), 0.01f) << "kind " << int(kind);
    }
}

// Constant speed along the parameter must give a constant pace in world units, however unevenly
// the nodes are spaced.
TEST_F(SplineTest, EqualParameterStepsCoverEqualDistances) {
    // Straight segments run from about 0.5 to 13 units, 28 in all, so one of the 200 steps covers
    // about 0.14 whichever segment it falls in.
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0},     {1, 0, 6},
                                   {8, 2, 6}, {8.5, 2, 6.2}, {20, 0, 0}};
    for (auto kind : {eng::SplineInterpolation::CatmullRom, eng::SplineInterpolation::Linear}) {
        Spline& s = t.curve(points);
        s.interpolation = kind;
        const int steps = 200;
        const float expected = s.length() / steps;
        float travelled = 0.0f;
        for (int i = 0; i < steps; ++i) {
            const float d =
                eng::distance(s.position_at(float(i) / steps), s.position_at(float(i + 1) / steps));
            travelled += d;
            // A step measured as a straight chord comes out short where it rounds a bend, and by
            // far the most where it cuts a corner of the linear curve.
            EXPECT_NEAR(d, expected,
                        expected * (kind == eng::SplineInterpolation::Linear ? 0.15f : 0.015f))
                << "kind " << int(kind) << " step " << i;
        }
        // Also catches small errors that each step's tolerance lets through but that lean the same
        // way and add up.
        EXPECT_NEAR(travelled, s.length(), s.length() * 0.01f);
    }
}

// Uniform Catmull-Rom swings far past a short segment between long ones and runs backwards; the
// centripetal curve keeps moving forward along the line.
TEST_F(SplineTest, UnevenSpacingMakesNoOvershootOrLoop) {
    Spline& s =
        t.curve({{0, 0, 0}, {10, 0, 0}, {10.3f, 0, 0}, {20, 0, 0}, {20.1f, 0, 0}, {40, 0, 0}});
    float previous = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const Vec3 p = s.position_at(i / 1000.0f);
        // The nodes lie on the X axis in rising order, so a falling x means the curve turned back;
        // the slack covers float rounding.
        EXPECT_GE(p.x, previous - 1e-4f) << "sample " << i;
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        previous = p.x;
    }
    // Equals the straight distance between the ends; any stretch run backwards would add to it.
    EXPECT_NEAR(s.length(), 40.0f, 1e-3f);
}

TEST_F(SplineTest, RotationFollowsTheRotationMode) {
    Spline& line = t.curve({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    auto nodes = line.control_nodes();
    nodes[0]->transform().set_euler_angles({0, 0, 0});
    nodes[1]->transform().set_euler_angles({0, 90, 0});
    nodes[2]->transform().set_euler_angles({0, 180, 0});

    line.rotation_mode = Spline::RotationMode::None;
    EXPECT_SAME_ROTATION(line.rotation_at(0.3f), Quat::identity());

    line.rotation_mode = Spline::RotationMode::Node;
    EXPECT_SAME_ROTATION(line.rotation_at(0.0f), Quat::from_euler(0, 0, 0));
    // The line is 10 long with nodes at 0, 5 and 10. A parameter of 0.25 is 2.5 along, halfway
    // between yaw 0 and 90, hence 45; 0.75 lies halfway between 90 and 180.
    EXPECT_SAME_ROTATION(line.rotation_at(0.25f), Quat::from_euler(0, 45, 0));
    EXPECT_SAME_ROTATION(line.rotation_at(0.75f), Quat::from_euler(0, 135, 0));
    EXPECT_SAME_ROTATION(line.rotation_at(1.0f), Quat::from_euler(0, 180, 0));

    line.rotation_mode = Spline::RotationMode::Tangent;
    EXPECT_VEC3_NEAR(line.rotation_at(0.5f) * Vec3::forward(), eng::Vec3(0, 0, 1), 1e-5f)
        << "along the line";
    EXPECT_VEC3_NEAR(line.rotation_at(0.5f) * Vec3::up(), eng::Vec3(0, 1, 0), 1e-5f) << "world up";
    // Chosen at right angles to the tangent, so the rotated up axis can match it exactly.
    line.up_vector = {1, 0, 0};
    EXPECT_VEC3_NEAR(line.rotation_at(0.5f) * Vec3::up(), eng::Vec3(1, 0, 0), 1e-5f)
        << "the curve's up vector";

    // A bend to +X: the tangent turns with it.
    Spline& bend = t.curve({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
    const Vec3 late = bend.rotation_at(0.99f) * Vec3::forward();
    EXPECT_GT(late.x, 0.9f);
}

// None of these curves has a direction or a length to divide by, so tangents must be zero and
// tangent rotation the identity, with no NaN.
TEST_F(SplineTest, DegenerateCurves) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        Vec3 position;
    };
    const Case cases[] = {
        {"no nodes", {}, {0, 0, 0}},
        {"one node", {{2, 3, 4}}, {2, 3, 4}},
        {"two nodes in one place", {{1, 1, 1}, {1, 1, 1}}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Spline& s = t.curve(c.points);
        for (float p : {0.0f, 0.5f, 1.0f}) {
            EXPECT_VEC3_NEAR(s.position_at(p), c.position, 1e-6f) << c.name;
            s.rotation_mode = Spline::RotationMode::Tangent;
            EXPECT_SAME_ROTATION(s.rotation_at(p), Quat::identity()) << c.name;
            EXPECT_VEC3_NEAR(s.tangent_at(p), eng::Vec3(0, 0, 0), 1e-6f) << c.name;
        }
        EXPECT_EQ(s.length(), 0.0f) << c.name;
    }
    Spline& single = t.curve({{2, 3, 4}});
    single.control_nodes()[0]->transform().set_euler_angles({0, 30, 0});
    // With a single node there is nothing to blend, so any parameter gives that node's own
    // rotation.
    single.rotation_mode = Spline::RotationMode::Node;
    EXPECT_SAME_ROTATION(single.rotation_at(0.7f), Quat::from_euler(0, 30, 0));
}

// A repeated node in the middle of a path is a stop on the way, not a loop or a NaN.
TEST_F(SplineTest, RepeatedNodeInTheMiddleStaysFinite) {
    // Nodes 1 and 2 coincide, giving a segment of zero length that must not be divided by. The
    // corner is at x = 5, z = 0, so passing either bound below would mean a loop.
    Spline& s = t.curve({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 5}});
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = s.position_at(i / 100.0f);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
        EXPECT_LE(p.x, 5.0f + 1e-4f);
        EXPECT_GE(p.z, -1e-4f);
        const Quat q = s.rotation_at(i / 100.0f);
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.w)) << i;
    }
}

TEST_F(SplineTest, ParameterOutsideTheRangeIsClamped) {
    Spline& s = t.curve({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    EXPECT_VEC3_NEAR(s.position_at(-3.0f), eng::Vec3(0, 0, 0), 1e-6f);
    EXPECT_VEC3_NEAR(s.position_at(7.0f), eng::Vec3(4, 0, 4), 1e-6f);
    // NaN compares false with both bounds and can slip through an ordinary clamp; here it must
    // count as the start.
    EXPECT_VEC3_NEAR(s.position_at(std::numeric_limits<float>::quiet_NaN()), eng::Vec3(0, 0, 0),
                     1e-6f);
}

// Designer values out of range (a hand-edited scene) still give a usable curve.
TEST_F(SplineTest, OutOfRangeSettingsStayUsable) {
    struct Case {
        int accuracy;
        float tension;
    };
    for (Case c : {Case{0, 0.0f}, Case{-7, 0.5f}, Case{1 << 30, 0.0f}, Case{16, std::nanf("")},
                   Case{16, 9.0f}}) {
        Spline& s = t.curve({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
        s.accuracy = c.accuracy;
        s.tension = c.tension;
        EXPECT_VEC3_NEAR(s.position_at(1.0f), eng::Vec3(4, 0, 4), 1e-5f);
        EXPECT_TRUE(std::isfinite(s.length()));
        // No path between the ends is shorter than the straight line of 4 * sqrt(2), about 5.66,
        // whatever the settings do to its shape.
        EXPECT_GE(s.length(), 4.0f * std::sqrt(2.0f) - 1e-3f) << c.accuracy << " " << c.tension;
    }
}

TEST_F(SplineTest, ShapeFollowsChangesToTheNodes) {
    Spline& s = t.curve({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(s.length(), 4.0f, 1e-4f);

    // The length was queried above, so a shape kept from that query would show here as an outdated
    // end point.
    s.control_nodes()[1]->transform().set_position({0, 0, 6});
    EXPECT_VEC3_NEAR(s.position_at(1.0f), eng::Vec3(0, 0, 6), 1e-6f);
    EXPECT_NEAR(s.length(), 6.0f, 1e-4f);

    eng::Object& added = t.node(s.object(), "0002", {0, 3, 6});
    EXPECT_VEC3_NEAR(s.position_at(1.0f), eng::Vec3(0, 3, 6), 1e-6f);

    // A name sorts before a longer one that begins with it, so "000" comes ahead of "0000" and the
    // last node becomes the first.
    added.set_name("000");  // now sorts first
    EXPECT_VEC3_NEAR(s.position_at(0.0f), eng::Vec3(0, 3, 6), 1e-6f);

    t.world().destroy_immediate(added);
    EXPECT_VEC3_NEAR(s.position_at(0.0f), eng::Vec3(0, 0, 0), 1e-6f);

    // Moving the curve object carries its nodes along.
    s.transform().set_position({10, 0, 0});
    EXPECT_VEC3_NEAR(s.position_at(1.0f), eng::Vec3(10, 0, 6), 1e-5f);
}

TEST_F(SplineTest, ListSourceTakesTheListedObjectsInListOrder) {
    Spline& s = t.curve({{0, 0, 0}, {1, 0, 0}});
    eng::Object& b = t.world().create_object("B");
    b.transform().set_position({0, 0, 8});
    eng::Object& a = t.world().create_object("A");
    a.transform().set_position({0, 0, 2});
    eng::Object& gone = t.world().create_object("Gone");
    s.node_source = Spline::NodeSource::List;
    // B comes before A, against name order, and the curve's own two children are left out. Gone is
    // destroyed after being listed, so its entry has to be skipped when the nodes are collected.
    s.nodes = {&b, &gone, &a};
    t.world().destroy_immediate(gone);
    EXPECT_EQ(names(s.control_nodes()), (std::vector<std::string>{"B", "A"}));
    EXPECT_VEC3_NEAR(s.position_at(0.0f), eng::Vec3(0, 0, 8), 1e-6f);
    EXPECT_VEC3_NEAR(s.position_at(1.0f), eng::Vec3(0, 0, 2), 1e-6f);
}

}  // namespace
