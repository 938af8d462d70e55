/*
 * Runs sliding doors, spinners and a bobbing object without physics and compares their transforms
 * and fields with values worked out from speed and time. Each test sets the component's fields
 * before the first frame, because the random modes replace them when the component starts. Time
 * advances in frames of 1/60 s, so the tolerances on moving parts allow for about a frame of
 * travel. Random draws are repeated over many seeds, as a single one could fall in range by luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course/auto_door.h"
#include "course/blade_rotaion.h"
#include "course/rotor.h"
#include "course/yanimator.h"
#include "engine/math/mathf.h"
#include "tests/kit/test_world.h"

namespace {

// The root stands away from the origin and the door is off centre in x and z, so a mix-up of local
// and world positions, or a sideways slide to a marker, changes the result. Auto_Door sits on the
// root and moves the separate door object. Without a call to manual() the component keeps its
// default mode, which draws speed and delay at random.
struct DoorRig {
    explicit DoorRig(kit::TestWorld& tw, float start_y, eng::Vec3 up = {0, 2, 0},
                     eng::Vec3 down = {0, 0, 0}) {
        eng::World& w = tw.world();
        eng::Object& root = w.create_object("Door_Root");
        root.transform().set_position({5, 1, 5});
        door = &w.create_object("Door", &root.transform());
        door->transform().set_local_position({0.5f, start_y, -0.25f});
        eng::Object& u = w.create_object("Pos_Up", &root.transform());
        u.transform().set_local_position(up);
        eng::Object& d = w.create_object("Pos_Down", &root.transform());
        d.transform().set_local_position(down);
        c = root.add_component<Auto_Door>();
        c->Door = door;
        c->Pos_Up = &u;
        c->Pos_Down = &d;
    }
    void manual(float speed, float delay) {
        c->OperationType = Auto_Door::Speed_Type::Manual;
        c->Speed = speed;
        c->Delay = delay;
    }
    eng::Vec3 pos() const { return door->transform().local_position(); }
    eng::Object* door;
    Auto_Door* c;
};

TEST(AutoDoor, RandomModeDrawsSpeedAndIntervalInRangeAndManualKeepsTheDesignersValues) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        kit::TestWorld tw;
        tw.random().seed(seed);
        DoorRig random(tw, 0), manual(tw, 0);
        // 99 lies outside both ranges, so a value in range proves that the draw replaced it.
        random.c->Speed = 99;
        random.c->Delay = 99;
        manual.manual(1.25f, 0.4f);
        tw.frames(1);
        EXPECT_GE(random.c->Speed, 2.2f);
        EXPECT_LE(random.c->Speed, 4.1f);
        EXPECT_GE(random.c->Delay, 0.7f);
        EXPECT_LE(random.c->Delay, 1.8f);
        EXPECT_EQ(manual.c->Speed, 1.25f);
        EXPECT_EQ(manual.c->Delay, 0.4f);
    }
}

TEST(AutoDoor, FirstLegHeadsUpWhereverTheDoorStarts) {
    struct Case {
        // "Up" means towards Pos_Up at y = 2, even when that is downwards: at 1 m/s for 0.5 s a
        // door at -3 reaches -2.5, one at 5 sinks to 4.5, and one already at 2 stays. The delay of
        // 10 s keeps the first turn out of the test.
        float start_y;
        float expect_after_half_second;
    } cases[] = {{0.0f, 0.5f}, {-3.0f, -2.5f}, {5.0f, 4.5f}, {2.0f, 2.0f}};
    for (const Case& k : cases) {
        kit::TestWorld tw;
        DoorRig rig(tw, k.start_y);
        rig.manual(1.0f, 10.0f);
        tw.simulate(0.5f);
        EXPECT_NEAR(rig.pos().y, k.expect_after_half_second, 0.02f) << "start " << k.start_y;
        EXPECT_EQ(rig.c->Target_Pos, eng::Vec3(0, 2, 0));
    }
}

TEST(AutoDoor, MovesOnlyVerticallyWhenTheMarkersDifferInXAndZ) {
    kit::TestWorld tw;
    // The markers lie 2 m apart in height, which takes 0.5 s at 4 m/s. With a turn every second
    // the third leg starts at 2 s and arrives at 2.5 s, well before the last check.
    DoorRig rig(tw, 0, {3, 1, 4}, {-2, -1, 7});
    rig.manual(4.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        tw.simulate(0.37f);
        EXPECT_FLOAT_EQ(rig.pos().x, 0.5f);
        EXPECT_FLOAT_EQ(rig.pos().z, -0.25f);
    }
    EXPECT_NEAR(rig.pos().y, 1.0f, 1e-4f);  // 2.96 s: on the third leg, up again, long arrived
}

TEST(AutoDoor, AlternatesEveryDelayAndATooSlowDoorTurnsBackEarly) {
    kit::TestWorld tw;
    DoorRig rig(tw, 0, {0, 5, 0}, {0, 0, 0});
    rig.manual(1.0f, 1.0f);
    float highest = -1, lowest = 10;
    // 300 frames are 5 s, five legs of one second each. Extremes are taken every frame because the
    // turning points fall between any coarser samples.
    for (int i = 0; i < 300; ++i) {
        tw.frames(1);
        highest = std::max(highest, rig.pos().y);
        lowest = std::min(lowest, rig.pos().y);
    }
    // Up for one second, down for one: the door never gets past 1 m of its 5 m travel.
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    EXPECT_NEAR(lowest, 0.0f, 0.02f);  // a frame either way
    tw.simulate(0.5f);                 // 5.5 s: the sixth leg, up again
    EXPECT_NEAR(rig.pos().y, 0.5f, 0.04f);
}

TEST(AutoDoor, PauseFreezesTheDoorAndPostponesTheTurn) {
    kit::TestWorld tw;
    DoorRig rig(tw, 0, {0, 5, 0}, {0, 0, 0});
    rig.manual(1.0f, 1.0f);
    tw.simulate(0.5f);
    // Three seconds pass with scaled time stopped. If the turn were timed by unscaled time, the
    // target would have changed by the end of the pause; instead 0.5 s and 0.4 s add up to 0.9 s,
    // still inside the first leg of 1 s.
    tw.world().time().time_scale = 0.0f;
    tw.simulate(3.0f);
    EXPECT_NEAR(rig.pos().y, 0.5f, 0.02f);
    tw.world().time().time_scale = 1.0f;
    tw.simulate(0.4f);  // still the first leg: 0.9 s of scaled time
    EXPECT_NEAR(rig.pos().y, 0.9f, 0.03f);
    EXPECT_EQ(rig.c->Target_Pos, eng::Vec3(0, 5, 0));
}

// The physics counts any write of a collider's pose as motion, and motion keeps a ball resting
// against the door awake: a door waiting at its marker must not touch its transform.
TEST(AutoDoor, LeavesItsTransformAloneWhileWaitingAtAMarker) {
    kit::TestWorld tw;
    DoorRig rig(tw, 0);
    rig.manual(10.0f, 1.0f);
    // The door needs 0.2 s for its 2 m, so at 0.05 s it is still moving. The next stamps are taken
    // at 0.55 and 0.95 s, both after arrival and before the turn at 1 s, so equal stamps mean no
    // write in between.
    tw.simulate(0.05f);
    const uint64_t moving = rig.door->transform().change_stamp();
    tw.simulate(0.5f);  // arrived at the top after 0.2 s
    const uint64_t waiting = rig.door->transform().change_stamp();
    EXPECT_GT(waiting, moving);
    tw.simulate(0.4f);
    EXPECT_EQ(rig.door->transform().change_stamp(), waiting);
    EXPECT_NEAR(rig.pos().y, 2.0f, 1e-6f);
}

TEST(AutoDoor, MissingReferencesDoNotStopTheWorld) {
    kit::TestWorld tw;
    eng::Object& o = tw.world().create_object("Broken_Door");
    auto* door = o.add_component<Auto_Door>();
    door->OperationType = Auto_Door::Speed_Type::Manual;
    door->Speed = 1;
    door->Delay = 0.5f;
    tw.simulate(2.0f);
    // The turn is still scheduled after four delays of 0.5 s, so the empty references did not end
    // the cycle.
    EXPECT_TRUE(door->is_invoking("Change_Target"));
    EXPECT_EQ(o.transform().position(), eng::Vec3());
}

// Rotor in Random mode and the blade always: integer rates on either side, never slow.
TEST(Spinners, RandomRatesFallInTheirBands) {
    struct Band {
        const char* who;
        int lo, hi;
    } bands[] = {{"Rotor", 80, 300}, {"Blade_Rotaion", 30, 80}};
    for (const Band& b : bands) {
        bool saw_positive = false, saw_negative = false;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            kit::TestWorld tw;
            tw.random().seed(seed);
            eng::Object& o = tw.world().create_object(b.who);
            float* speed;
            if (std::string(b.who) == "Rotor")
                speed = &o.add_component<Rotor>()->Speed;
            else
                speed = &o.add_component<Blade_Rotaion>()->Speed;
            *speed = 1000.0f;  // the designer's value never survives a random draw
            tw.frames(1);
            const float s = *speed;
            // The upper end of each draw is exclusive. For the rotor, 80 to 300 gives 80 to 299,
            // and the mirrored draw from -300 to -80 gives -300 to -81, which is why the two bands
            // are not symmetric.
            const bool in_band = (s >= float(b.lo) && s <= float(b.hi - 1)) ||
                                 (s >= float(-b.hi) && s <= float(-b.lo - 1));
            EXPECT_TRUE(in_band) << b.who << " " << s;
            EXPECT_EQ(s, std::round(s)) << b.who;
            (s > 0 ? saw_positive : saw_negative) = true;
        }
        EXPECT_TRUE(saw_positive && saw_negative) << b.who;
    }
}

TEST(Rotor, ManualModeTurnsAboutLocalZAtItsOwnRateKeepingXAndY) {
    // Starting at 10 degrees, half a second at 90 adds 45 and gives 55; at -40 it takes off 20,
    // and -10 reads back as 350 because angles are reported from 0 to 360.
    struct Case {
        float speed;
        float expect_z_after_half_second;
    } cases[] = {{0.0f, 10.0f}, {90.0f, 55.0f}, {-40.0f, 350.0f}};
    for (const Case& k : cases) {
        kit::TestWorld tw;
        eng::Object& o = tw.world().create_object("Rotor");
        o.transform().set_local_euler_angles({0, 30, 10});
        auto* r = o.add_component<Rotor>();
        r->OperationType = Rotor::Speed_Type::Manual;
        r->Speed = k.speed;
        tw.simulate(0.5f);
        const eng::Vec3 e = o.transform().local_euler_angles();
        EXPECT_EQ(r->Speed, k.speed);
        EXPECT_NEAR(e.x, 0.0f, 0.05f);
        EXPECT_NEAR(e.y, 30.0f, 0.05f);
        EXPECT_NEAR(e.z, k.expect_z_after_half_second, 0.1f) << "speed " << k.speed;
    }
}

TEST(YAnimator, BobsAlongWorldVerticalAroundItsStartingPlace) {
    struct Case {
        float y_offset, speed;
    } cases[] = {{0.5f, 2.0f}, {0.3f, 0.0f}, {-0.2f, 3.0f}};
    for (const Case& k : cases) {
        kit::TestWorld tw;
        eng::Object& parent = tw.world().create_object("Tilted");
        parent.transform().set_euler_angles({0, 0, 90});  // local up is world sideways
        eng::Object& o = tw.world().create_object("Bob", &parent.transform());
        o.transform().set_position({1, 2, 3});
        auto* y = o.add_component<YAnimator>();
        y->yOffset = k.y_offset;
        y->speed = k.speed;
        tw.frames(1);
        EXPECT_EQ(y->normalPosition, eng::Vec3(1, 2, 3));
        for (int i = 0; i < 4; ++i) {
            tw.simulate(0.3f);
            // The phase is read from the component, so the height is checked against the sine of
            // the very value it used, free of frame rounding. The phase itself is checked after
            // the loop: at speed 2 it is 2 * (1.2 + 1/60), about 2.43, the extra frame being the
            // one run before the loop.
            const float t = y->passedTime;
            const eng::Vec3 p = o.transform().position();
            EXPECT_NEAR(p.x, 1.0f, 1e-4f);
            EXPECT_NEAR(p.z, 3.0f, 1e-4f);
            EXPECT_NEAR(p.y, 2.0f + k.y_offset * std::sin(t), 1e-4f);
        }
        EXPECT_NEAR(y->passedTime, k.speed * (1.2f + 1.0f / 60.0f), 1e-3f);
    }
}

}  // namespace
