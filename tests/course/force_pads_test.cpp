/*
 * Drops or sends bodies into pads and a portal, then reads their velocity or position once the
 * effect is due. Two tests let the physics report the contact; the others keep body and pad apart
 * and call enter(), so the number and moment of entries are exact. The push comes at once, while
 * re-arming and release come later, so the simulated times fall just before and just after each
 * delay.
 */
#include <gtest/gtest.h>

#include "course/booster.h"
#include "course/jumper.h"
#include "course/portal_script.h"
#include "tests/course/course_test_world.h"

namespace {

// The physics reports the entry itself: a body dropped into the pad's volume gets the push.
TEST(Booster, PushesAnyBodyAlongItsOwnForwardDirection) {
    struct Case {
        float yaw;
        eng::Vec3 direction;
    } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {-90, {-1, 0, 0}}};
    for (const Case& k : cases) {
        CourseTestWorld tw;
        tw.pad<Booster>({0, 0, 0}, {0, k.yaw, 0});
        eng::RigidBody& crate = tw.body("Crate", {0, 0, 0});
        crate.set_mass(2.0f);
        tw.frames(3);
        // Force 9 on 2 kg: 4.5 m/s along the pad.
        EXPECT_NEAR(distance(crate.velocity(), k.direction * 4.5f), 0.0f, 0.05f) << "yaw " << k.yaw;
    }
}

// Pad kind, its re-arm time, and the push it gives a 1 kg body.
struct PadCase {
    const char* name;
    float rearm;
    eng::Vec3 push;
};

template <class Pad>
void check_rearming(const PadCase& k, eng::Vec3 pad_euler) {
    CourseTestWorld tw;
    Pad& pad = tw.pad<Pad>({0, 50, 0}, pad_euler);  // far from the body: only our entries count
    eng::RigidBody& ball = tw.body("Ball", {0, 0, 0}, "ball");
    tw.frames(1);
    // Clears the velocity and puts the ball to sleep before each entry, so what comes back is the
    // push alone. No frame runs before the velocity is read: the pad has to act inside the entry
    // handler.
    auto push = [&] {
        ball.set_velocity({});
        ball.sleep();
        tw.enter(pad, ball.object());
        return ball.velocity();
    };
    EXPECT_NEAR(distance(push(), k.push), 0.0f, 1e-3f) << k.name;
    // With a re-arm time of 3 s the second entry comes at 2.9 s and the third at 3.1 s. The
    // refused entry must not restart the wait, or the third would be refused as well.
    tw.simulate(k.rearm - 0.1f);
    EXPECT_EQ(push(), eng::Vec3()) << k.name << ": re-entry while disarmed";
    tw.simulate(0.2f);
    EXPECT_NEAR(distance(push(), k.push), 0.0f, 1e-3f) << k.name << ": armed again";
}

TEST(ForcePads, IgnoreEntriesUntilReArmed) {
    // The jump pad is turned on its side, yet still throws straight up.
    check_rearming<Booster>({"Booster", 3.0f, {0, 0, 9}}, {});
    check_rearming<Jumper>({"Jumper", 1.5f, {0, 5, 0}}, {0, 40, 70});
}

TEST(ForcePads, AColliderWithoutRigidBodyPassesAndLeavesThePadArmed) {
    CourseTestWorld tw;
    Booster& booster = tw.pad<Booster>({0, 50, 0});
    Jumper& jumper = tw.pad<Jumper>({0, 60, 0});
    eng::Object& wall = tw.world().create_object("Wall");
    wall.add_component<eng::BoxCollider>();
    tw.frames(1);
    tw.enter(booster, wall);
    tw.enter(jumper, wall);
    EXPECT_TRUE(booster.IsActive);
    EXPECT_TRUE(jumper.IsEnabled);
    EXPECT_FALSE(booster.is_invoking("Enable_Trigger"));
}

struct PortalRig {
    explicit PortalRig(CourseTestWorld& tw) {
        portal = &tw.pad<Portal_Script>({0, 0, 0});
        eng::Object& exit = tw.world().create_object("Exit");
        exit.transform().set_position({7, 0.5f, -3});
        portal->Pos = &exit;
    }
    Portal_Script* portal;
};

TEST(Portal, HoldsTheBallForAFifthOfASecondThenReleasesItAtTheExit) {
    CourseTestWorld tw;
    PortalRig rig(tw);
    eng::RigidBody& ball = tw.body("Ball", {0, 0, -3}, "ball");
    ball.set_use_gravity(true);
    tw.frames(1);
    ball.transform().set_position({0, 0, 0});  // into the portal
    tw.frames(2);
    ASSERT_TRUE(ball.is_kinematic());
    const eng::Vec3 held = ball.transform().position();
    // Two frames and 0.15 s make about 0.18 s, short of the 0.2 s hold; the next 0.1 s passes it.
    // The 0.05 m tolerance below covers the ball's fall since its release.
    tw.simulate(0.15f);
    EXPECT_TRUE(ball.is_kinematic());
    EXPECT_EQ(ball.transform().position(), held);
    tw.simulate(0.1f);
    EXPECT_FALSE(ball.is_kinematic());
    EXPECT_LT(distance(ball.transform().position(), {7, 0.5f, -3}), 0.05f);
}

TEST(Portal, OnlyTheBallIsCaughtAndASecondEntryGivesASecondRelease) {
    CourseTestWorld tw;
    PortalRig rig(tw);
    eng::RigidBody& crate = tw.body("Crate", {0, 20, 0});
    eng::RigidBody& ball = tw.body("Ball", {0, 30, 0}, "ball");
    tw.frames(1);
    tw.enter(*rig.portal, crate.object());
    EXPECT_FALSE(crate.is_kinematic());
    EXPECT_FALSE(rig.portal->R);

    tw.enter(*rig.portal, ball.object());
    // Entries at 0 and 0.1 s are released at 0.2 and 0.3 s, and checked at 0.25 and 0.35 s. The
    // ball is moved away in between, or the second release would not show.
    tw.simulate(0.1f);
    tw.enter(*rig.portal, ball.object());
    tw.simulate(0.15f);  // the first release
    EXPECT_FALSE(ball.is_kinematic());
    EXPECT_LT(distance(ball.transform().position(), {7, 0.5f, -3}), 0.05f);
    ball.transform().set_position({0, 30, 0});
    tw.simulate(0.1f);  // the second
    EXPECT_LT(distance(ball.transform().position(), {7, 0.5f, -3}), 0.05f);
    EXPECT_FALSE(rig.portal->is_invoking("Put_Now"));
}

TEST(Portal, ABallGoneBeforeTheReleaseOrAMissingExitBreaksNothing) {
    CourseTestWorld tw;
    PortalRig rig(tw);
    rig.portal->Pos.reset();
    eng::RigidBody& ball = tw.body("Ball", {0, 30, 0}, "ball");
    eng::RigidBody& doomed = tw.body("Doomed", {0, 40, 0}, "ball");
    tw.frames(1);
    tw.enter(*rig.portal, ball.object());
    tw.simulate(0.3f);
    EXPECT_FALSE(ball.is_kinematic());  // let go where it hung
    EXPECT_EQ(ball.transform().position(), eng::Vec3(0, 30, 0));

    tw.enter(*rig.portal, doomed.object());
    // The release is still pending when its body goes, so it must cope with that and still clear
    // R.
    tw.world().destroy(doomed.object());
    tw.simulate(0.3f);
    EXPECT_FALSE(rig.portal->R);
}

}  // namespace
