// Transforms: parenting with and without keeping the world pose, detaching, cycles, Euler angles.
#include <gtest/gtest.h>

#include "tests/engine/math/math_test_util.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

using eng::Object;
using eng::Quat;
using eng::Transform;
using eng::Vec3;

// Checks how transforms convert between local and world values as objects are parented, detached,
// moved and scaled. The tests build small trees with make, set a pose, change the tree and then
// read both kinds of values back. make_parent supplies a parent at (10, 0, 0) with yaw 90 and
// scale 2, whose numbers most of the expected values in the parenting tests derive from. Results
// are compared with small tolerances because they pass through floating-point rotations.
class TransformTest : public ::testing::Test {
protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return tw.world().create_object(name, parent).transform();
    }
    // A parent that moves, turns and scales, so every part of the conversion shows.
    Transform& make_parent() {
        Transform& p = make("Parent");
        p.set_position({10, 0, 0});
        p.set_euler_angles({0, 90, 0});
        p.set_local_scale({2, 2, 2});
        return p;
    }
    TestWorld tw;
};

TEST_F(TransformTest, SetParentKeepingTheWorldPose) {
    Transform& parent = make_parent();
    Transform& child = make("Child");
    child.set_position({1, 2, 3});
    child.set_euler_angles({0, 30, 0});

    // To hold the world pose, the local values must be recomputed by undoing the parent. (1, 2, 3)
    // minus (10, 0, 0) is (-9, 2, 3); turning back by yaw 90 gives (-3, 2, -9), and halving that
    // gives (-1.5, 1, -4.5).
    ASSERT_TRUE(child.set_parent(&parent, true));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_VEC3_NEAR(child.position(), Vec3(1, 2, 3), 1e-4f);
    EXPECT_SAME_ROTATION(child.rotation(), Quat::from_euler(0, 30, 0));
    EXPECT_VEC3_NEAR(child.lossy_scale(), Vec3(1, 1, 1), 1e-5f);
    // Local values are relative to the parent: yaw 90 maps local +Z to world +X.
    EXPECT_VEC3_NEAR(child.local_position(), Vec3(-1.5f, 1, -4.5f), 1e-4f);
    // 30 - 90 is -60, which reads back as 300.
    EXPECT_VEC3_NEAR(child.local_euler_angles(), Vec3(0, 300, 0), 1e-3f);
    EXPECT_VEC3_NEAR(child.local_scale(), Vec3(0.5f, 0.5f, 0.5f), 1e-5f);
}

TEST_F(TransformTest, SetParentKeepingTheLocalValues) {
    Transform& parent = make_parent();
    Transform& child = make("Child");
    child.set_position({1, 2, 3});
    child.set_euler_angles({0, 30, 0});

    // With false the local numbers stay and the child jumps in the world. It had no parent before,
    // so its local values were the world values set above.
    ASSERT_TRUE(child.set_parent(&parent, false));
    EXPECT_VEC3_NEAR(child.local_position(), Vec3(1, 2, 3), 1e-5f);
    // (1, 2, 3) scaled by 2, turned by yaw 90 (x, y, z) -> (z, y, -x), then moved by (10, 0, 0).
    EXPECT_VEC3_NEAR(child.position(), Vec3(16, 4, -2), 1e-4f);
    // The yaws add up: the parent's 90 and the child's own 30.
    EXPECT_VEC3_NEAR(child.euler_angles(), Vec3(0, 120, 0), 1e-3f);
    EXPECT_VEC3_NEAR(child.lossy_scale(), Vec3(2, 2, 2), 1e-5f);
    EXPECT_VEC3_NEAR(child.forward(), Quat::from_euler(0, 120, 0) * Vec3::forward(), 1e-5f);
}

TEST_F(TransformTest, DetachKeepsTheWorldPoseUnlessAskedNot) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep world" : "keep local");
        // The second round adds another Parent and Child to the same world. The test works through
        // references, so the repeated names do not matter.
        Transform& parent = make_parent();
        Transform& child = make("Child", &parent);
        child.set_local_position({1, 0, 0});
        child.set_local_euler_angles({0, 10, 0});
        // Local (1, 0, 0) is doubled to (2, 0, 0), turned by yaw 90 to (0, 0, -2) and moved to
        // (10, 0, -2).
        const Vec3 world_pos = child.position();
        child.detach(keep);
        EXPECT_EQ(child.parent(), nullptr);
        EXPECT_EQ(parent.child_count(), 0u);
        if (keep) {
            EXPECT_VEC3_NEAR(child.position(), world_pos, 1e-4f);
            // The parent's yaw of 90 plus the child's 10, now held by the child alone.
            EXPECT_VEC3_NEAR(child.euler_angles(), Vec3(0, 100, 0), 1e-3f);
        } else {
            // Without keeping the pose, the local values simply become the world values.
            EXPECT_VEC3_NEAR(child.position(), Vec3(1, 0, 0), 1e-5f);
            EXPECT_VEC3_NEAR(child.euler_angles(), Vec3(0, 10, 0), 1e-3f);
        }
    }
}

TEST_F(TransformTest, ParentingThatWouldMakeACycleIsRefused) {
    Transform& a = make("A");
    Transform& b = make("B", &a);
    Transform& c = make("C", &b);
    a.set_position({5, 0, 0});
    const Vec3 c_world = c.position();

    // Tries a grandchild, a direct child and the object itself. Accepting one of them would close
    // a loop, and a walk up the parents would then never reach a root.
    EXPECT_FALSE(a.set_parent(&c));
    EXPECT_FALSE(a.set_parent(&b));
    EXPECT_FALSE(a.set_parent(&a));
    // A refused call must leave the tree and the poses as they were, so the links are checked from
    // both ends.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(a.child_count(), 1u);
    EXPECT_EQ(c.child_count(), 0u);
    EXPECT_VEC3_NEAR(c.position(), c_world, 1e-6f);
    EXPECT_EQ(a.find("B/C"), &c);

    EXPECT_TRUE(c.set_parent(&a));  // moving up the tree is fine
    EXPECT_EQ(b.child_count(), 0u);
    // C joins after B, which is already at index 0.
    EXPECT_EQ(c.sibling_index(), 1u);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Negative angles gain 360 and those of 360 or more lose full turns: -45 becomes 315, and 370
    // becomes 10.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},       {{-90, 0, 0}, {270, 0, 0}}, {{0, -45, 0}, {0, 315, 0}},
        {{0, 370, 0}, {0, 10, 0}},          {{0, 0, -30}, {0, 0, 330}}, {{0, 720, 0}, {0, 0, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        Transform& t = make("T");
        t.set_local_euler_angles(c.in);
        Vec3 e = t.local_euler_angles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // 720 may read back as 0 or as a hair under 360.
        auto wrapped = [](Vec3 v) {
            // Moves a value just below 360 to just below 0: 359.9999 becomes about -0.0001, which
            // is within the tolerance of an expected 0. Compared directly it would be off by
            // almost 360.
            auto w = [](float a) { return a > 359.999f ? a - 360.0f : a; };
            return Vec3(w(v.x), w(v.y), w(v.z));
        };
        EXPECT_VEC3_NEAR(wrapped(e), c.out, 1e-3f);
    }

    Transform& parent = make("P");
    parent.set_euler_angles({0, 300, 0});
    Transform& child = make("C", &parent);
    child.set_local_euler_angles({0, 100, 0});
    // 300 + 100 is 400, which wraps to 40, so world angles keep to the same range as local ones.
    EXPECT_VEC3_NEAR(child.euler_angles(), Vec3(0, 40, 0), 1e-3f);
}

TEST_F(TransformTest, ChildrenFollowWhenAnAncestorMoves) {
    Transform& root = make("Root");
    Transform& mid = make("Mid", &root);
    Transform& leaf = make("Leaf", &mid);
    leaf.set_local_position({0, 0, 1});
    EXPECT_VEC3_NEAR(leaf.position(), Vec3(0, 0, 1), 1e-6f);  // caches the world pose
    // Taken after the world position was read, so the later comparison shows that a change above
    // the leaf reaches a pose that was already computed.
    const uint64_t stamp = leaf.change_stamp();

    root.set_position({0, 5, 0});
    root.set_euler_angles({0, 90, 0});
    // Yaw 90 turns the leaf's (0, 0, 1) into (1, 0, 0), and the root's move adds 5 in y.
    EXPECT_VEC3_NEAR(leaf.position(), Vec3(1, 5, 0), 1e-5f);
    EXPECT_GT(leaf.change_stamp(), stamp);

    mid.set_local_scale({3, 3, 3});
    // The scale of Mid stretches the leaf's offset from 1 to 3, while the root's offset of 5 in y
    // is above Mid and stays unscaled.
    EXPECT_VEC3_NEAR(leaf.position(), Vec3(3, 5, 0), 1e-5f);
    // Setting a world position has to go back through the scale of Mid and the turn and move of
    // Root to find the matching local position.
    leaf.set_position({0, 0, 0});
    EXPECT_VEC3_NEAR(leaf.position(), Vec3(0, 0, 0), 1e-5f);
    EXPECT_VEC3_NEAR(root.inverse_transform_point(root.transform_point({1, 2, 3})), Vec3(1, 2, 3),
                     1e-5f);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    Object& off = tw.world().create_object("Off");
    off.set_active(false);
    Probe& p = tw.probe("P");
    // Discards the lines logged while P was made, leaving the two changes caused by reparenting.
    tw.take();
    p.transform().set_parent(&off.transform());
    EXPECT_FALSE(p.object().active_in_hierarchy());
    p.transform().detach();
    EXPECT_TRUE(p.object().active_in_hierarchy());
    // P is never switched off itself; its state follows its parent. Each change must be reported
    // once, in this order.
    EXPECT_EQ(tw.take(), (Lines{"P disable", "P enable"}));
}

}  // namespace
}  // namespace scene_test
