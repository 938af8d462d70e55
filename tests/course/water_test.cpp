/*
 * Follows the choice between two water variants from the stored setting to what the scene shows,
 * and the basin that brings falling water to rest. The setting has to be stored before the first
 * frame, since the component acts on it a fraction of a second after the start: first the buttons
 * and the child water are switched, then the second variant's copy is created. Pressing a button
 * later changes the setting and the buttons but not the water on view.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "course/water_solutions.h"
#include "course/water_stable_detector.h"
#include "engine/scene/resources.h"
#include "tests/course/course_test_world.h"

namespace {

struct WaterRig {
    explicit WaterRig(CourseTestWorld& tw) {
        eng::World& w = tw.world();
        // The copy comes from a scene file, so one is written to the world's own folder and
        // registered before the component can ask for it. Its position and turn are unusual enough
        // to show that they are kept.
        const auto res = tw.dir().path() / "res";
        std::filesystem::create_directories(res);
        std::ofstream(res / "Water_Only.json")
            << R"({"format": "minigolf-scene", "version": 1, "objects": [
            {"id": 1, "name": "Water_Only", "position": [4, -0.5, 9], "rotation": [0, 90, 0]}]})";
        w.resources().add_root(res);
        b1 = &w.create_object("Button_Sol_1");
        b2 = &w.create_object("Button_Sol_2");
        b2->set_active(false);
        child = &w.create_object("Water");
        c = w.create_object("Water_Solutions").add_component<Water_Solutions>();
        c->Button_Sol_1 = b1;
        c->Button_Sol_2 = b2;
        c->Child_Water = child;
        c->Water_Only = {"Water_Only"};
    }
    // Null until the copy exists: the rig itself creates no object of this name.
    eng::Object* copy(CourseTestWorld& tw) const { return tw.world().find("Water_Only"); }
    eng::Object *b1, *b2, *child;
    Water_Solutions* c;
};

TEST(WaterSolutions, ShowsTheStoredVariantAndOffersTheOther) {
    struct Case {
        // An absent setting counts as variant 1, while 7, which is no variant, behaves like 2.
        // Only 1 or nothing shows the child water.
        int stored;  // 0: absent
        bool variant_1;
    } cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const Case& k : cases) {
        CourseTestWorld tw;
        if (k.stored) tw.settings().set_int("Solution_Number", k.stored);
        WaterRig rig(tw);
        tw.frames(1);
        tw.simulate(0.25f);  // not yet decided
        EXPECT_TRUE(rig.b1->active_self());
        EXPECT_FALSE(rig.b2->active_self());
        tw.simulate(0.1f);  // 0.35 s
        EXPECT_EQ(rig.b2->active_self(), k.variant_1) << k.stored;
        EXPECT_EQ(rig.b1->active_self(), !k.variant_1) << k.stored;
        EXPECT_EQ(rig.child->active_self(), k.variant_1) << k.stored;
        EXPECT_EQ(rig.copy(tw), nullptr) << "the copy comes 0.1 s later";
        tw.simulate(0.1f);
        eng::Object* copy = rig.copy(tw);
        ASSERT_EQ(copy != nullptr, !k.variant_1) << k.stored;
        if (copy) {
            EXPECT_EQ(copy->transform().position(), eng::Vec3(4, -0.5f, 9));
            EXPECT_NEAR(copy->transform().euler_angles().y, 90.0f, 0.01f);
        }
    }
}

TEST(WaterSolutions, AButtonStoresItsChoiceAtOnceButTheWaterOnViewStays) {
    struct Case {
        void (Water_Solutions::*press)();
        int stored;
    } cases[] = {{&Water_Solutions::Set_Solution_2, 2}, {&Water_Solutions::Set_Solution_1, 1}};
    for (const Case& k : cases) {
        CourseTestWorld tw;
        // 3 - k.stored starts from the other variant (1 for 2, 2 for 1), so the press is a real
        // change.
        tw.settings().set_int("Solution_Number", 3 - k.stored);
        WaterRig rig(tw);
        tw.simulate(0.6f);
        const bool child_on = rig.child->active_self();
        const bool copy_there = rig.copy(tw) != nullptr;
        (rig.c->*k.press)();
        EXPECT_EQ(tw.saved_int("Solution_Number", 0), k.stored);
        EXPECT_FALSE((k.stored == 1 ? rig.b1 : rig.b2)->active_self());
        tw.simulate(1.0f);
        EXPECT_EQ(rig.child->active_self(), child_on);
        EXPECT_EQ(rig.copy(tw) != nullptr, copy_there);
    }
}

TEST(WaterStableDetector, StopsOnlyAnObjectNamedExactlyWater) {
    struct Case {
        const char* name;
        bool stopped;
    } cases[] = {{"Water", true}, {"Water (1)", false}, {"water", false}, {"Water_Only", false}};
    for (const Case& k : cases) {
        CourseTestWorld tw;
        eng::Object& basin = tw.world().create_object("Basin");
        // The basin's top is at 0.1 and the body's radius is 0.1, so it comes to rest at about
        // 0.2, under the 0.3 limit below. That check proves that each body reached the basin,
        // without which a name that is not stopped would prove nothing.
        basin.add_component<eng::BoxCollider>()->set_size({4, 0.2f, 4});
        basin.add_component<Water_Stable_Detector>();
        eng::RigidBody& water = tw.body(k.name, {0, 1, 0});
        water.set_use_gravity(true);
        tw.simulate(1.0f);
        EXPECT_EQ(water.is_kinematic(), k.stopped) << k.name;
        EXPECT_EQ(water.use_gravity(), !k.stopped) << k.name;
        EXPECT_LT(water.transform().position().y, 0.3f) << k.name << " fell onto the basin";
    }
}

}  // namespace
