// Destruction, weak handles and lookups of the World.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/scene/scene_test_util.h"
#include "tests/kit/param_name.h"

namespace scene_test {
namespace {

using eng::Component;
using eng::Handle;
using eng::Object;

// A destroy() called in the middle of a frame takes effect when that frame ends. Killer is created
// before Victim, so its update hook runs while Victim still has its own update and late_update to
// come, and the expected log shows both still happening.
TEST(WorldDestroyTest, DeferredDestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    TestWorld tw;
    Probe& killer = tw.probe("Killer");
    Probe& victim = tw.probe("Victim", [](Probe& p) { p.log_frames = true; });
    tw.probe("VictimChild", {}, &victim.transform());
    Handle<Object> victim_h = victim.object().handle();
    Handle<Component> victim_c = victim.handle();
    tw.frames(1);
    // Drops the lines logged while starting up, so the comparison below sees one frame only.
    tw.take();

    killer.update_hook = [&](Probe& self) {
        self.update_hook = nullptr;
        tw.world().destroy(victim.object());
        // Still there for the rest of the frame, but no longer found.
        EXPECT_TRUE(victim_h.alive());
        EXPECT_TRUE(victim_h->is_destroy_pending());
        // Lookups stop finding the object as soon as destroy() is called. The child was never
        // passed to destroy() itself, yet it disappears with its parent.
        EXPECT_EQ(tw.world().find("Victim"), nullptr);
        EXPECT_EQ(tw.world().find("VictimChild"), nullptr);
    };
    tw.frames(1);
    // Both objects are disabled before either is destroyed, parent first each time. VictimChild
    // has no physics or update lines because log_frames was set on Victim alone.
    EXPECT_EQ(tw.take(),
              (Lines{"Victim physics", "Victim update", "Victim late_update", "Victim disable",
                     "VictimChild disable", "Victim destroy", "VictimChild destroy"}));
    EXPECT_FALSE(victim_h.alive());
    EXPECT_FALSE(victim_c.alive());
    // Killer is the one object left of the three.
    EXPECT_EQ(tw.world().object_count(), 1u);
}

// What dies at the end of the frame is what still hangs under the parent then, not what hung there
// when destroy() was called. Detaching in between rescues the child.
TEST(WorldDestroyTest, ChildTakenOutOfADoomedParentSurvivesAndCanStillBeDestroyed) {
    TestWorld tw;
    Object& parent = tw.world().create_object("Parent");
    Object& child = tw.world().create_object("Child", &parent.transform());
    Handle<Object> child_h = child.handle();
    tw.world().destroy(parent);
    child.transform().detach();
    tw.frames(1);
    ASSERT_TRUE(child_h.alive());
    // Being rescued leaves no trace: the child is not pending and lookups find it again.
    EXPECT_FALSE(child.is_destroy_pending());
    EXPECT_EQ(tw.world().find("Child"), &child);

    // The second request must work like a first one, so the earlier doom may not leave the child
    // marked as already handled.
    tw.world().destroy(child);
    tw.frames(1);
    EXPECT_FALSE(child_h.alive());
}

TEST(WorldDestroyTest, DestroyingAChildLeavesItsParentAndSiblings) {
    // Both ways of destroying must leave the same tree, so the same checks run after one frame in
    // either mode.
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "at once" : "at end of frame");
        TestWorld tw;
        Object& parent = tw.world().create_object("Parent");
        Object& a = tw.world().create_object("A", &parent.transform());
        Object& b = tw.world().create_object("B", &parent.transform());
        tw.world().create_object("B1", &b.transform());
        Object& c = tw.world().create_object("C", &parent.transform());
        if (immediate)
            tw.world().destroy_immediate(b);
        else
            tw.world().destroy(b);
        tw.frames(1);
        // Comparing whole vectors also checks that the remaining siblings keep their order.
        EXPECT_EQ(parent.transform().children(),
                  (std::vector<eng::Transform*>{&a.transform(), &c.transform()}));
        // Five objects were created; B and its child B1 are gone, which leaves Parent, A and C.
        EXPECT_EQ(tw.world().object_count(), 3u);
        EXPECT_EQ(tw.world().find("B1"), nullptr);
    }
}

// One row of the handle test: which call destroys, what it is given, and the state expected
// between that call and the end of the frame.
struct HandleCase {
    const char* name;
    bool immediate;
    bool component;  // destroy the component rather than its object
    // True for the deferred rows, since the target lives until the frame ends, and false for the
    // immediate ones.
    bool alive_right_after;
};

std::string case_name(const HandleCase& c) {
    return c.name;
}
// Found by gtest through argument-dependent lookup; without it a failing row would be printed as
// the raw bytes of the struct.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << case_name(c); }

class WeakHandleTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(WeakHandleTest, HandleTellsWhetherTheTargetLives) {
    const HandleCase& c = GetParam();
    TestWorld tw;
    Probe& probe = tw.probe("P");
    // Two handles to one probe, one to the object and one to the component, because destroying the
    // component must end only the second.
    Handle<Object> oh = probe.object().handle();
    Handle<Probe> ph(&probe);
    if (c.component) {
        if (c.immediate)
            tw.world().destroy_immediate(probe);
        else
            tw.world().destroy(probe);
    } else {
        if (c.immediate)
            tw.world().destroy_immediate(probe.object());
        else
            tw.world().destroy(probe.object());
    }
    // Checked before any frame runs. For ComponentAtEndOfFrame the probe handle is alive here and
    // dead after the frame, while the object handle stays alive throughout.
    EXPECT_EQ(ph.alive(), c.alive_right_after);
    tw.frames(1);
    EXPECT_FALSE(ph.alive());
    EXPECT_EQ(ph.get(), nullptr);
    EXPECT_EQ(oh.alive(), c.component) << "destroying a component leaves its object";

    // Slots are reused; the old handle must not resolve to the new tenant.
    for (int i = 0; i < 4; ++i) tw.probe("New" + std::to_string(i));
    EXPECT_FALSE(ph.alive());
    EXPECT_EQ(oh.alive(), c.component);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WeakHandleTest,
                         ::testing::Values(HandleCase{"ObjectAtEndOfFrame", false, false, true},
                                           HandleCase{"ObjectAtOnce", true, false, false},
                                           HandleCase{"ComponentAtEndOfFrame", false, true, true},
                                           HandleCase{"ComponentAtOnce", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handle is declared outside the block so that it outlives the world, and alive() must then
// answer without relying on the destroyed world.
TEST(WeakHandleTest, HandleOutlivingItsWorldResolvesToNothing) {
    Handle<Object> h;
    {
        TestWorld tw;
        h = tw.world().create_object("Gone").handle();
        // Shows that the handle did resolve once; an empty handle would pass the last check for
        // the wrong reason.
        ASSERT_TRUE(h.alive());
    }
    EXPECT_FALSE(h.alive());
}

// First destroys Second while the world is walking the probes to update them. The walk must
// neither call the removed probe nor skip the one after it.
TEST(WorldDestroyTest, DestroyImmediateDuringTraversalIsSafe) {
    TestWorld tw;
    Probe& first = tw.probe("First");
    Probe& second = tw.probe("Second", [](Probe& p) { p.log_frames = true; });
    tw.probe("Third", [](Probe& p) { p.log_frames = true; });
    tw.frames(1);
    tw.take();
    first.update_hook = [&](Probe& self) {
        self.update_hook = nullptr;
        tw.world().destroy_immediate(second.object());
    };
    tw.frames(1);
    // Second had its physics step before the updates began, then goes at once, inside First's
    // update. Its update never comes, and Third still gets both of its calls.
    EXPECT_EQ(tw.take(), (Lines{"Second physics", "Third physics", "Second disable",
                                "Second destroy", "Third update", "Third late_update"}));
}

// gtest builds a new fixture for each test, so no objects carry over from one lookup test to the
// next.
class WorldLookupTest : public ::testing::Test {
protected:
    TestWorld tw;
    eng::World& world() { return tw.world(); }
};

// The two objects that must be passed over are created before the expected one, so a lookup that
// ignored activity would return the wrong object.
TEST_F(WorldLookupTest, FirstActiveObjectWithTagOrNameInCreationOrder) {
    Object& hidden = world().create_object("Ball");
    hidden.set_tag("ball");
    hidden.set_active(false);
    Object& inactive_parent = world().create_object("Holder");
    inactive_parent.set_active(false);
    // Active in its own right, but its parent is not, which is enough to hide it.
    Object& under_inactive = world().create_object("Ball", &inactive_parent.transform());
    under_inactive.set_tag("ball");
    Object& first = world().create_object("Ball");
    first.set_tag("ball");
    Object& second = world().create_object("Ball");
    second.set_tag("ball");

    EXPECT_EQ(world().find_with_tag("ball"), &first);
    EXPECT_EQ(world().find("Ball"), &first);
    EXPECT_EQ(world().find_all_with_tag("ball"), (std::vector<Object*>{&first, &second}));
    EXPECT_EQ(world().find_with_tag("Cam_UI"), nullptr);

    // No frame is run afterwards: the pending mark alone moves the result on to the second ball.
    world().destroy(first);
    EXPECT_EQ(world().find_with_tag("ball"), &second)
        << "an object about to be destroyed is not found";
    hidden.set_active(true);
    // The order is that of creation, not of activation: hidden was made first, so it leads as soon
    // as it becomes active.
    EXPECT_EQ(world().find("Ball"), &hidden);
}

TEST_F(WorldLookupTest, FirstComponentOfTypeSkipsInactiveObjectsUnlessAsked) {
    Object& sleeping = world().create_object("Sleeping");
    sleeping.set_active(false);
    Probe* asleep = sleeping.add_component<Probe>();
    Object& awake = world().create_object("Awake");
    awake.add_component<Marker>();
    // LoudProbe is held as a Probe pointer, so finding it by Probe shows that lookups accept
    // derived classes.
    Probe* loud = awake.add_component<LoudProbe>();
    Probe* plain = world().create_object("Plain").add_component<Probe>();

    EXPECT_EQ(world().find_first_component<Probe>(), loud) << "a derived class counts as its base";
    // Passing true includes inactive objects, and the sleeping one was created first.
    EXPECT_EQ(world().find_first_component<Probe>(true), asleep);
    const eng::ClassInfo& probe_cls = eng::Registry::global().get<Probe>();
    // The overload taking a class description at run time must agree with the template.
    EXPECT_EQ(world().find_first_component(probe_cls), loud);
    EXPECT_EQ(world().find_all_components<Probe>(), (std::vector<Probe*>{loud, plain}));
    EXPECT_EQ(awake.get_component<Probe>(), loud);
    EXPECT_EQ(awake.get_component(eng::Registry::global().get<Marker>()),
              awake.get_component<Marker>());
    EXPECT_EQ(sleeping.get_component<Marker>(), nullptr);

    world().destroy(awake);
    EXPECT_EQ(world().find_first_component<Probe>(), plain)
        << "an object about to be destroyed is skipped";
    EXPECT_EQ(world().find_first_component(probe_cls), plain);
    EXPECT_EQ(world().find_all_components<Probe>(), (std::vector<Probe*>{plain}));
}

// A1 is active itself but sits under the inactive A, so the whole branch drops out unless inactive
// objects are asked for.
TEST_F(WorldLookupTest, ComponentsInChildrenSkipInactiveBranches) {
    Object& root = world().create_object("Root");
    Object& a = world().create_object("A", &root.transform());
    Object& b = world().create_object("B", &root.transform());
    Object& a1 = world().create_object("A1", &a.transform());
    Marker* ma1 = a1.add_component<Marker>();
    Marker* mb = b.add_component<Marker>();
    a.set_active(false);

    EXPECT_EQ(root.get_components_in_children<Marker>(), (std::vector<Marker*>{mb}));
    // A1 comes before B although it lies one level deeper, so the walk goes down each branch
    // before moving to the next sibling.
    EXPECT_EQ(root.get_components_in_children<Marker>(true), (std::vector<Marker*>{ma1, mb}));
    EXPECT_EQ(root.get_component_in_children<Marker>(), mb);
}

}  // namespace
}  // namespace scene_test
