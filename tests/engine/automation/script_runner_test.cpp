/*
 * Runs short automation scripts in a small test world and checks exit codes, frame counts, log
 * lines and the effect on a component. run() parses the text, lets the runner check its names,
 * then alternates before_frame() with one frame of the world until the runner stops. Probe,
 * registered by name and attached to one object, is what the scripts call, print and compare. The
 * world and its log last for a whole test, so a second run() meets what the first one left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "tests/kit/test_world.h"
#include "tests/kit/param_name.h"

namespace {

// A component the scripts can poke: a field of each printed kind, an operation with arguments,
// and a record of what it saw each frame.
class Probe : public eng::Component {
public:
    // Several tests compare these starting values as text, for example "Probe.Speed = 2.5", so a
    // changed default changes their expected lines.
    int Count = 0;
    float Speed = 2.5f;
    bool Ready = false;
    eng::Vec3 Target{1.0f, 0.5f, -2.0f};
    // Input events in the order they were seen, each followed by a space.
    std::string Seen;

    // Takes an int and a bool so that a call has to convert two kinds of argument from text.
    void Add(int n, bool ready) {
        Count += n;
        Ready = ready;
    }
    void Announce() { world().log().info("Ad is ready"); }
    void Set_Speed(float speed) { Speed = speed; }

    // The quoted names are the ones scripts write after "Probe.". Seen is not listed; the tests
    // read it through their pointer.
    static void describe(eng::ClassBuilder<Probe>& b) {
        b.field("Count", &Probe::Count)
            .field("Speed", &Probe::Speed)
            .field("Ready", &Probe::Ready)
            .field("Target", &Probe::Target)
            .op("Add", &Probe::Add)
            .op("Announce", &Probe::Announce)
            .op("Set_Speed", &Probe::Set_Speed);
    }

protected:
    void on_update() override {
        eng::InputState& in = world().input();
        // The frame number shows when the release was seen, and a key reported as released on two
        // frames would leave two entries.
        if (in.key_released("Space")) Seen += "space@" + std::to_string(world().time().frame_count) + " ";
        if (in.pointer_pressed_this_frame()) Seen += "down ";
        if (in.pointer_released_this_frame()) Seen += "up ";
    }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is shared by the process while the world is new for each test, so tests run
        // in one process repeat this add.
        eng::Registry::global().add<Probe>("Probe");
        eng::Object& o = t_.world().create_object("Probe Object");
        o.transform().set_position({1, 2, 3});
        probe_ = o.add_component<Probe>();
    }

    // Runs the script to its end; returns the exit code and counts the frames it took.
    int run(const std::string& text, eng::ScriptHooks hooks = {}) {
        eng::Script script;
        std::string error;
        if (!eng::parse_script(text, "t.txt", script, error)) {
            ADD_FAILURE() << error;
            // A script that does not parse is a mistake in the test, so it is recorded as a
            // failure here. Scripts meant to fail must at least parse.
            return -1;
        }
        // The step of 1/60 s is what turns seconds in a script into frames: wait 0.5 takes 30.
        eng::ScriptRunner runner(std::move(script), t_.world(), std::move(hooks), 1.0f / 60.0f);
        // Comes before any frame is run. On this early return frames_ keeps its old value, which
        // is 0 in a fresh fixture.
        if (!runner.check_names(error)) {
            last_error_ = error;
            return eng::kExitBadArguments;
        }
        frames_ = 0;
        // before_frame() is asked first, so a script that needs no time ends with frames_ at 0.
        // The cap ends a script that would otherwise run for ever.
        while (runner.before_frame() && frames_ < 100000) {
            t_.frames(1);
            ++frames_;
        }
        return runner.exit_code();
    }
    bool logged(const std::string& line) const { return t_.logged(line); }

    // Has to be declared before log_ and input_, which are initialised from it.
    kit::TestWorld t_;
    eng::Log& log_ = t_.log();
    eng::InputState& input_ = t_.input();
    // Set in SetUp and not owned here. It must not be used once its object has been destroyed.
    Probe* probe_ = nullptr;
    int frames_ = 0;
    std::string last_error_;
};

TEST_F(RunnerTest, WaitAndFramesRunTheRightNumberOfFrames) {
    // 0.5 s is 30 frames, plus 3, plus none for wait 0: 33.
    EXPECT_EQ(run("wait 0.5\nframes 3\nwait 0\n"), eng::kExitDone);
    EXPECT_EQ(frames_, 33);
}

TEST_F(RunnerTest, QuitStopsBeforeTheRest) {
    EXPECT_EQ(run("frames 2\nquit\nframes 50\n"), eng::kExitDone);
    EXPECT_EQ(frames_, 2);
}

TEST_F(RunnerTest, CallPassesTypedArgumentsAndExpectChecksFields) {
    // Count goes 0, 4, 3, and Ready keeps the value of the second call.
    EXPECT_EQ(run("call Probe.Add 4 true\ncall Probe.Add -1 false\nexpect Probe.Count 3\nexpect Probe.Ready false\n"
                  "expect Probe.Speed 2.5\nexpect Probe.Target (1, 0.5, -2)\n"),
              eng::kExitDone);
    EXPECT_EQ(probe_->Count, 3);
}

TEST_F(RunnerTest, FailedExpectationExitsOneNamingTheLine) {
    EXPECT_EQ(run("frames 1\nexpect Probe.Count 7\nframes 10\n"), eng::kExitFailed);
    EXPECT_TRUE(logged("error: t.txt:2: expect Probe.Count: is 0, expected 7"));
    // One frame, not eleven: the failure ends the script before the last line.
    EXPECT_EQ(frames_, 1);
}

TEST_F(RunnerTest, PrintFormatsFieldsSettingsAndObjects) {
    EXPECT_EQ(run("print Probe.Speed\nprint Probe.Ready\nprint Probe.Target\nset Coins int 200\nset Volume float 0.25\n"
                  "print settings Coins\nprint settings Volume\nprint settings Nothing\nprint object \"Probe Object\"\n"),
              eng::kExitDone);
    // Compared with the whole log, so the set commands must not add lines of their own. A key that
    // was never set prints as (unset) and does not fail the script.
    std::vector<std::string> want = {"Probe.Speed = 2.5",         "Probe.Ready = false",
                                     "Probe.Target = (1, 0.5, -2)", "settings Coins = 200",
                                     "settings Volume = 0.25",      "settings Nothing = (unset)",
                                     "object Probe Object = (1, 2, 3) (0, 0, 0)"};
    EXPECT_EQ(log_.lines(), want);
}

// Plain decimal even at the ends of the float range, where shortest formatting would switch to
// an exponent.
TEST_F(RunnerTest, PrintNeverUsesExponents) {
    // 3.5e-28 written out has 27 zeros between the point and the 35. The Target values lie close
    // to the largest float and to the smallest one above zero.
    probe_->Speed = 3.5e-28f;
    probe_->Target = {3.0e38f, -1.0e-45f, 0.0f};
    EXPECT_EQ(run("print Probe.Speed\nprint Probe.Target\n"), eng::kExitDone);
    ASSERT_EQ(log_.lines().size(), 2u);
    // The search starts at the equals sign because "Probe" itself contains an e.
    for (const auto& line : log_.lines()) EXPECT_EQ(line.find('e', line.find('=')), std::string::npos) << line;
    EXPECT_EQ(log_.lines()[0], "Probe.Speed = 0.00000000000000000000000000035");
}

TEST_F(RunnerTest, SetWritesAndSavesAtOnce) {
    EXPECT_EQ(run("set Selected_Level int 50\n"), eng::kExitDone);
    eng::Log other_log;
    other_log.set_echo(false);
    // A second store reads the file while the first is still open. The fallback is 0, so 50 can
    // only have come from the disk.
    eng::SettingsStore reread(other_log);
    reread.open(t_.dir().path() / "settings.json");
    EXPECT_EQ(reread.get_int("Selected_Level", 0), 50);
}

TEST_F(RunnerTest, WaitUntilMatchesLinesAfterThePreviousMatch) {
    // The second wait-until must not be satisfied by the line the first one consumed.
    EXPECT_EQ(run("call Probe.Announce\nwait-until \"is ready\"\nwait-until \"is ready\" 0.5\n"), eng::kExitFailed);
    EXPECT_TRUE(logged("error: t.txt:3: wait-until \"is ready\" timed out after 0.5 s"));
    // The first wait matched a line logged before it began and took no frames, so these 30 are the
    // second wait's 0.5 s.
    EXPECT_EQ(frames_, 30);
}

// Lines are matched as they arrive, so a log that keeps only its latest lines in memory (a long
// run's) still satisfies expect-log and wait-until with lines it has dropped since.
TEST_F(RunnerTest, LogLinesMatchAfterTheLogHasDroppedThem) {
    // With room for about two lines, the ten prints push the announcement out of the history
    // before anything looks for it. "before the run" was logged before the runner existed and must
    // be found too.
    log_.set_history_limit(2);
    log_.info("before the run");
    std::string prints;
    for (int i = 0; i < 10; ++i) prints += "print Probe.Count\n";
    EXPECT_EQ(run("call Probe.Announce\n" + prints +
                  "expect-log Ad is ready\nexpect-log before the run\nwait-until before the "
                  "run 0\nwait-until is ready 0\n"),
              eng::kExitDone)
        << ::testing::PrintToString(log_.lines());
    // A time-out of 0 passes only if the line has already arrived, so no frame is run.
    EXPECT_EQ(frames_, 0);
    // The first wait uses up the announcement and the prints do not contain "is ready", so the
    // second wait times out.
    EXPECT_EQ(
        run("call Probe.Announce\n" + prints + "wait-until is ready 0\nwait-until is ready 0.1\n"),
        eng::kExitFailed);
}

TEST_F(RunnerTest, ExpectLogNeedsAWholeLine) {
    EXPECT_EQ(run("call Probe.Announce\nexpect-log Ad is ready\n"), eng::kExitDone);
    // The line is already in the log from the first run, so this fails because "Ad is" is only
    // part of it. wait-until, by contrast, accepts a part.
    EXPECT_EQ(run("expect-log Ad is\n"), eng::kExitFailed);
}

TEST_F(RunnerTest, KeyIsReleasedOnExactlyOneFrame) {
    EXPECT_EQ(run("frames 2\nkey Space\nframes 2\n"), eng::kExitDone);
    EXPECT_EQ(probe_->Seen, "space@2 ");  // frame_count is 0-based: the third frame
}

TEST_F(RunnerTest, ClickPressesOnTheNamedObjectThenReleases) {
    std::string asked;
    eng::ScriptHooks hooks;
    // Gives the runner a pointer position for a name, or nullopt when there is no such target.
    // Noting the name shows that it arrives unchanged.
    hooks.find_pointer_target = [&](eng::World&, std::string_view name) -> std::optional<eng::Vec3> {
        asked = std::string(name);
        if (name == "Shoot") return eng::Vec3{100, 50, 0};
        return std::nullopt;
    };
    EXPECT_EQ(run("click Shoot\n", hooks), eng::kExitDone);
    EXPECT_EQ(asked, "Shoot");
    EXPECT_EQ(probe_->Seen, "down up ");
    // Press and release fall on separate frames. Seen alone would not show that, as both in one
    // frame would also read "down up ".
    EXPECT_EQ(frames_, 2);
    // A name without a target fails while the script runs, not in the check of names beforehand.
    EXPECT_EQ(run("click Missing\n", hooks), eng::kExitFailed);
}

TEST_F(RunnerTest, DragHoldsThePointerAtTheTargetUntilRelease) {
    eng::ScriptHooks hooks;
    hooks.find_pointer_target = [](eng::World&, std::string_view) -> std::optional<eng::Vec3> {
        return eng::Vec3{10, 10, 0};
    };
    EXPECT_EQ(run("drag Handle 300 40\n", hooks), eng::kExitDone);
    EXPECT_TRUE(input_.pointer_held());
    // The hook put the handle at (10, 10) and the pointer ends at (300, 40), so X and Y are a
    // position and not an offset.
    EXPECT_EQ(input_.pointer_position(), (eng::Vec3{300, 40, 0}));
    // The input state belongs to the world, so a new script can let go of what the previous one
    // held.
    EXPECT_EQ(run("release\n", hooks), eng::kExitDone);
    EXPECT_FALSE(input_.pointer_held());
}

// A script line with a wrong name or argument, and the complete error including file and line.
struct NameCase {
    const char* line;
    const char* error;
};

std::string case_name(const NameCase& c) {
    return c.line;
}
void PrintTo(const NameCase& c, std::ostream* os) { *os << case_name(c); }

// Adds the parameter through WithParamInterface because RunnerTest already derives from Test;
// TestWithParam would bring in a second Test base.
class RunnerNames : public RunnerTest, public ::testing::WithParamInterface<NameCase> {};

// Typos are caught before the first frame, with the line.
TEST_P(RunnerNames, AreCheckedBeforeTheRun) {
    // The valid first line asks for five frames, so frames_ at 0 proves that the second line was
    // checked before anything ran.
    EXPECT_EQ(run(std::string("frames 5\n") + GetParam().line + "\n"), eng::kExitBadArguments);
    EXPECT_EQ(last_error_, GetParam().error);
    EXPECT_EQ(frames_, 0);
}

// These lines all have the right form for the parser. They are refused only when compared with the
// registered class, its fields and the argument types of its operations.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerNames,
    ::testing::Values(
        NameCase{"call Nobody.Add 1 true", "t.txt:2: unknown component class 'Nobody'"},
        NameCase{"call Probe.Remove", "t.txt:2: class 'Probe' has no operation 'Remove'"},
        NameCase{"call Probe.Add 1", "t.txt:2: Add takes 2 argument(s), got 1"},
        NameCase{"call Probe.Add one true",
                 "t.txt:2: Add argument 1: 'one' is not a valid integer"},
        NameCase{"call Probe.Set_Speed inf",
                 "t.txt:2: Set_Speed argument 1: 'inf' is not a valid number"},
        NameCase{"call Probe.Set_Speed nan",
                 "t.txt:2: Set_Speed argument 1: 'nan' is not a valid number"},
        NameCase{"call Probe.Set_Speed 1e39",
                 "t.txt:2: Set_Speed argument 1: '1e39' is not a valid number"},
        NameCase{"expect Probe.Total 3", "t.txt:2: class 'Probe' has no field 'Total'"},
        NameCase{"print Probe.Total", "t.txt:2: class 'Probe' has no field 'Total'"}),
                         kit::named_by<NameCase>(&case_name));

TEST_F(RunnerTest, CallOnAClassWithNoLiveComponentFails) {
    // The class stays registered, so the name check passes and the call fails only when it runs.
    // That is why the exit code differs from the one for a typo.
    t_.world().destroy_immediate(probe_->object());
    EXPECT_EQ(run("call Probe.Announce\n"), eng::kExitFailed);
    EXPECT_TRUE(logged("error: t.txt:1: call: no live Probe in the loaded scenes"));
}

}  // namespace
