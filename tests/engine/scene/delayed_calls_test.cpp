// Delayed calls by operation name and per-frame routines.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_util.h"

namespace scene_test {
namespace {

// Schedules named operations and routines on a Probe, lets time or frames pass, and checks its run
// count and the lines logged in the world. Delayed calls are measured in scaled time, so those
// tests stop just short of a due time and then step past it. Routines advance by frames instead,
// and their tests build their own worlds. take() empties the log as it returns it, so a comparison
// covers what was logged since the previous take().
class DelayedCallTest : public ::testing::Test {
protected:
    TestWorld tw;
    // Initialised from tw, so it must stay declared after it.
    Probe& probe = tw.probe("P");
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayOfScaledTime) {
    probe.invoke("Ping", 0.5f);
    EXPECT_TRUE(probe.is_invoking("Ping"));
    tw.simulate(0.45);
    EXPECT_EQ(probe.count, 0);
    tw.simulate(0.1);
    EXPECT_EQ(probe.count, 1);
    EXPECT_FALSE(probe.is_invoking("Ping"));
    // Long enough for a call that wrongly repeated to show up.
    tw.simulate(2.0);
    EXPECT_EQ(probe.count, 1);
}

TEST_F(DelayedCallTest, TimeScaleZeroHoldsCallsUntilTimeRunsAgain) {
    probe.invoke("Ping", 0.5f);
    tw.simulate(0.25);
    tw.world().time().time_scale = 0.0f;
    tw.simulate(10.0);
    EXPECT_EQ(probe.count, 0);
    EXPECT_TRUE(probe.is_invoking("Ping"));
    tw.world().time().time_scale = 1.0f;
    tw.simulate(0.2);
    EXPECT_EQ(probe.count, 0) << "only 0.45 s of the 0.5 s have passed in scaled time";
    tw.simulate(0.1);
    EXPECT_EQ(probe.count, 1);
}

// The first run comes after 0.1 s and the next ones 0.25 s apart. The single frame adds about
// 0.017 s, so the checks fall at roughly 0.37 and 0.87 s, shortly after the second and fourth
// runs.
TEST_F(DelayedCallTest, KeepRunningWhileDisabledOrInactive) {
    probe.invoke_repeating("Ping", 0.1f, 0.25f);
    tw.frames(1);
    probe.set_enabled(false);
    tw.simulate(0.35);  // due at 0.1 and 0.35
    EXPECT_EQ(probe.count, 2);
    probe.object().set_active(false);
    tw.simulate(0.5);  // due at 0.6 and 0.85
    EXPECT_EQ(probe.count, 4);
}

TEST_F(DelayedCallTest, DieWithTheComponent) {
    struct Case {
        const char* name;
        void (*destroy)(eng::World&, Probe&);
    };
    const Case cases[] = {
        {"object at end of frame", [](eng::World& w, Probe& p) { w.destroy(p.object()); }},
        {"object at once", [](eng::World& w, Probe& p) { w.destroy_immediate(p.object()); }},
        {"component at end of frame", [](eng::World& w, Probe& p) { w.destroy(p); }},
        {"component at once", [](eng::World& w, Probe& p) { w.destroy_immediate(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld local;
        Probe& p = local.probe("Doomed");
        p.invoke("Ping", 0.1f);
        p.invoke_repeating("Pong", 0.1f, 0.05f);
        // After an immediate destroy p refers to a dead component, so the rest of the loop uses
        // the world alone. With the end-of-frame kinds the component outlives this call, but is
        // gone well before 0.1 s.
        c.destroy(local.world(), p);
        local.simulate(1.0);
        EXPECT_EQ(local.lines_with("Ping"), Lines{});
        EXPECT_EQ(local.lines_with("Pong"), Lines{});
        // The entries must have left the queue, not merely be skipped when they fall due.
        EXPECT_EQ(local.world().delayed_calls().pending_count(), 0u);
    }
}

TEST_F(DelayedCallTest, CancelByNameLeavesOtherNamesPending) {
    probe.invoke("Ping", 0.2f);
    probe.invoke("Ping", 0.3f);
    probe.invoke("Pong", 0.2f);
    Probe& other = tw.probe("Other");
    other.invoke("Ping", 0.2f);
    tw.frames(1);
    tw.take();

    // One cancel drops both pending Pings of this probe, but not the Ping of the other component.
    probe.cancel_invoke("Ping");
    EXPECT_FALSE(probe.is_invoking("Ping"));
    EXPECT_TRUE(probe.is_invoking("Pong"));
    tw.simulate(0.5);
    EXPECT_EQ(tw.take(), (Lines{"P Pong", "Other Ping"}))
        << "same due time: in the order scheduled";

    probe.invoke_repeating("Ping", 0.0f, 0.1f);
    probe.invoke("Pong", 0.5f);
    tw.simulate(0.25);
    // Without a name the cancel covers every operation of the probe. Ping has run at 0, 0.1 and
    // 0.2 s by now, and Pong, due at 0.5 s, must never come.
    probe.cancel_invoke();
    tw.simulate(1.0);
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(tw.lines_with("Pong"), Lines{});
}

// The cancel arrives while the call is running, so the scheduler must not queue the next
// repetition afterwards. One second would otherwise hold about ten runs.
TEST_F(DelayedCallTest, RepeatingCallCancelledFromItselfStops) {
    probe.stop_after = 2;  // Ping cancels its own repetition on its second run
    probe.invoke_repeating("Ping", 0.1f, 0.1f);
    tw.simulate(1.0);
    EXPECT_EQ(probe.count, 2);
    EXPECT_FALSE(probe.is_invoking("Ping"));
}

TEST_F(DelayedCallTest, UnknownOrArgumentTakingOperationIsAnErrorNamingClassAndName) {
    tw.take();
    probe.invoke("Pnig", 0.1f);
    probe.invoke_repeating("Add", 0.1f, 1.0f);
    // No frame has run since the calls were made, so the errors come from scheduling itself and
    // not from the due time.
    EXPECT_EQ(tw.take(),
              (Lines{"error: Probe has no operation 'Pnig' to call later",
                     "error: Probe.Add takes arguments and cannot be called later by name"}));
    EXPECT_EQ(tw.world().delayed_calls().pending_count(), 0u);
}

TEST_F(DelayedCallTest, DerivedClassCallsItsOwnOperationOfThatName) {
    LoudProbe* loud = tw.world().create_object("Loud").add_component<LoudProbe>();
    loud->invoke("Ping", 0.0f);
    loud->invoke("Pong", 0.0f);  // inherited
    tw.frames(1);
    // A delay of 0 still waits for the frame, and the component gets its first_frame before either
    // call. PING in capitals marks the derived class's version.
    EXPECT_EQ(tw.lines_with("Loud"),
              (Lines{"Loud create", "Loud enable", "Loud first_frame", "Loud PING", "Loud Pong"}));
}

TEST(RoutineTest, StepsOncePerFrameUntilDoneWhateverTheTimeScale) {
    TestWorld tw;
    Probe& p = tw.probe("P");
    int steps = 0;
    // A routine returns true to be stepped again. Here the third step returns false, so two of the
    // five later frames step it and the others do nothing.
    p.start_routine([&] { return ++steps < 3; });
    tw.world().time().time_scale = 0.0f;
    tw.frames(1);
    EXPECT_EQ(steps, 1);
    tw.frames(5);
    EXPECT_EQ(steps, 3);
}

TEST(RoutineTest, StopsWithDeactivationOrDestructionButNotWithDisable) {
    struct Case {
        const char* name;
        void (*stop)(eng::World&, Probe&);
        int expected_steps;
    };
    const Case cases[] = {
        {"disabled", [](eng::World&, Probe& p) { p.set_enabled(false); }, 5},
        {"deactivated", [](eng::World&, Probe& p) { p.object().set_active(false); }, 1},
        {"destroyed", [](eng::World& w, Probe& p) { w.destroy_immediate(p); }, 1},
        {"stopped", [](eng::World&, Probe& p) { p.stop_routines(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Probe& p = tw.probe("P");
        int steps = 0;
        // The limit of 100 is out of reach, so an early end can come just from c.stop. One step
        // happens before it, and the four frames after it bring the disabled case to 5.
        p.start_routine([&] { return ++steps < 100; });
        tw.frames(1);
        // The destroyed case leaves p dangling, so the handle is what tells whether the probe
        // still exists.
        eng::Handle<Probe> h(&p);
        c.stop(tw.world(), p);
        tw.frames(4);
        // Entered in the deactivated case alone; a routine that resumed would push its count from
        // 1 to 3.
        if (Probe* q = h.get(); q && !q->object().active_self()) {
            q->object().set_active(true);  // a stopped routine does not resume
            tw.frames(2);
        }
        EXPECT_EQ(steps, c.expected_steps);
    }
}

TEST(RoutineTest, RoutineStartedByARoutineBeginsNextFrame) {
    TestWorld tw;
    Probe& p = tw.probe("P");
    std::vector<int> log;
    p.start_routine([&] {
        log.push_back(1);
        p.start_routine([&] {
            log.push_back(2);
            return false;
        });
        return false;
    });
    // The outer routine has run and started the inner one, whose first step must not happen within
    // this same frame.
    tw.frames(1);
    EXPECT_EQ(log, std::vector<int>{1});
    tw.frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace scene_test
