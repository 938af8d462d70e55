// The order of lifecycle moments across objects: scene loads with surviving objects, activation
// during creation, inactive objects, disabled components.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

using eng::Object;

// Checks the order in which components get their lifecycle calls by comparing a text log with an
// expected list. The fixture gives each test a TestWorld with three scene files registered; a test
// builds objects or loads a scene, advances time with frames() and reads the log with take().
// take() also empties the log, so calling it after the setup keeps those lines out of the next
// comparison. Lines for physics, update and late_update need log_frames on the probe, while
// create, enable and first_frame appear without it.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes are addressed by their position here: 0 is the old scene, 1 the new one, 2 the
        // activation case. Reordering the entries would change what load(1) and load_now(2) mean
        // below.
        tw.world().scenes().set_build_list({fixtures() / "lifecycle_old.json",
                                            fixtures() / "lifecycle_new.json",
                                            fixtures() / "activate_during_create.json"});
    }
    eng::World& world() { return tw.world(); }
    TestWorld tw;
};

TEST_F(LifecycleTest, SceneLoadCreatesAllThenAfterLoadForNewAndSurvivingThenFirstFrames) {
    ASSERT_TRUE(world().scenes().load_now(0));
    world().find("Keeper")->mark_survives_scene_change();
    tw.frames(3);
    tw.take();

    world().scenes().load(1);  // a blocking load runs at the start of the next frame
    EXPECT_EQ(tw.take(), Lines{});
    tw.frames(1);

    // Create and enable run as a pair per object, but after_load waits until both new objects have
    // had their pair. The survivors come first in after_load and get no second first_frame, since
    // they started in the earlier frames.
    EXPECT_EQ(tw.take(), (Lines{
                             "Old disable",
                             "Old destroy",  // the old scene goes first
                             "One create",
                             "One enable",
                             "Two create",
                             "Two enable",
                             "Keeper after_load",
                             "KeeperChild after_load",
                             "One after_load",
                             "Two after_load",
                             "One first_frame",
                             "Two first_frame",
                             "One physics",
                             "Two physics",
                             "One update",
                             "Two update",
                             "One late_update",
                             "Two late_update",
                         }));
    EXPECT_NE(world().find("Keeper"), nullptr);
    EXPECT_NE(world().find("KeeperChild"), nullptr);
    EXPECT_EQ(world().find("Old"), nullptr);
    EXPECT_EQ(world().scenes().active_scene(), 1);
}

TEST_F(LifecycleTest, ObjectActivatedDuringAnotherOnCreateIsCreatedOnceBeforeAfterLoad) {
    ASSERT_TRUE(world().scenes().load_now(2));
    tw.frames(1);
    const Lines lines = tw.take();

    int first_after_load = -1;
    for (size_t i = 0; i < lines.size() && first_after_load < 0; ++i)
        if (lines[i].ends_with("after_load")) first_after_load = static_cast<int>(i);
    ASSERT_GE(first_after_load, 0);
    const int late_create = index_of(lines, "Late create");
    ASSERT_GE(late_create, 0) << ::testing::PrintToString(lines);
    EXPECT_GT(late_create, index_of(lines, "Switch create"));
    EXPECT_LT(late_create, first_after_load);
    EXPECT_LT(index_of(lines, "After create"), first_after_load);
    // Being activated in the middle of the load must not lead to a second create when the load
    // reaches the object itself.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late create"), 1);
    EXPECT_GE(index_of(lines, "Late after_load"), first_after_load);
    EXPECT_LT(index_of(lines, "Late after_load"), index_of(lines, "Late first_frame"));
    EXPECT_LT(index_of(lines, "Late first_frame"), index_of(lines, "Late update"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivatedAndOnlyOnce) {
    Object& parent = world().create_object("Parent");
    parent.set_active(false);
    Probe& probe = tw.probe(
        "Child", [](Probe& p) { p.log_frames = true; }, &parent.transform());
    tw.frames(2);
    EXPECT_EQ(tw.take(), Lines{}) << "nothing runs below an inactive parent";
    EXPECT_FALSE(probe.is_active_and_enabled());

    parent.set_active(true);
    // Both calls happen inside set_active(true), before another frame runs.
    EXPECT_EQ(tw.take(), (Lines{"Child create", "Child enable"}));
    tw.frames(1);
    EXPECT_EQ(tw.take(),
              (Lines{"Child first_frame", "Child physics", "Child update", "Child late_update"}));

    parent.set_active(false);
    tw.frames(1);
    parent.set_active(true);
    tw.frames(1);
    // The second activation brings neither create nor first_frame, as both happen once in a
    // component's life.
    EXPECT_EQ(tw.take(), (Lines{"Child disable", "Child enable", "Child physics", "Child update",
                                "Child late_update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButGetsNoFrameCalls) {
    Probe& probe = tw.probe("P", [](Probe& p) {
        p.log_frames = true;
        // This takes effect before the component would first be enabled, so create is logged
        // without an enable.
        p.set_enabled(false);
    });
    tw.frames(2);
    EXPECT_EQ(tw.take(), Lines{"P create"});

    probe.set_enabled(true);
    tw.frames(1);
    // first_frame is held back until the component is enabled, even though two frames have passed
    // since create.
    EXPECT_EQ(tw.take(),
              (Lines{"P enable", "P first_frame", "P physics", "P update", "P late_update"}));

    probe.set_enabled(false);
    tw.frames(2);
    EXPECT_EQ(tw.take(), Lines{"P disable"});
}

TEST_F(LifecycleTest, EnablingAComponentOnAnInactiveObjectWaitsForTheObject) {
    Probe& probe = tw.probe("P", [](Probe& p) { p.log_frames = true; });
    // This frame uses up first_frame, which is why it is absent from the last expected list.
    tw.frames(1);
    probe.set_enabled(false);
    probe.object().set_active(false);
    tw.take();

    // The component's own flag and the object's active state must both be on. This call changes
    // the flag alone, so enable is logged later, when the object is activated.
    probe.set_enabled(true);
    tw.frames(2);
    EXPECT_EQ(tw.take(), Lines{}) << "an inactive object's components stay silent";
    EXPECT_FALSE(probe.is_active_and_enabled());

    probe.object().set_active(true);
    tw.frames(1);
    EXPECT_EQ(tw.take(), (Lines{"P enable", "P physics", "P update", "P late_update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Probe& adder = tw.probe("Adder");
    Object& host = world().create_object("Host");
    tw.take();
    adder.update_hook = [&](Probe& self) {
        self.update_hook = nullptr;
        host.add_component<Probe>()->log_frames = true;
    };
    tw.frames(1);
    // Create and enable run inside add_component, during Adder's update. That update leaves no
    // line of its own because Adder's log_frames is off.
    EXPECT_EQ(tw.take(), (Lines{"Adder first_frame", "Host create", "Host enable"}))
        << "the new component waits: no update in the frame it was added";
    tw.frames(1);
    EXPECT_EQ(tw.take(),
              (Lines{"Host first_frame", "Host physics", "Host update", "Host late_update"}));
}

}  // namespace
}  // namespace scene_test
