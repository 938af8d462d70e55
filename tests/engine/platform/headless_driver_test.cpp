/*
 * Runs the engine from start-up to exit code with HeadlessDriver and checks the code, the frame
 * count and the log lines that come out. The fixture's run() builds a new Engine and ScriptRunner
 * on each call, so nothing in memory carries over between runs except frames_, while the data
 * folder on disk is shared by the runs of one test and removed in TearDown. The assets come from
 * small fixture folders, one of them broken on purpose, found relative to the working directory.
 */
#include "engine/platform/headless_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/exit_code.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/random.h"
#include "engine/platform/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {

// Logs a random number every `Every` frames, so a run's log shows whether the seed was honoured.
class Noisy : public eng::Component {
public:
    int Every = 1;
    static void describe(eng::ClassBuilder<Noisy>& b) { b.field("Every", &Noisy::Every); }

protected:
    void on_update() override {
        // The count goes up before the test, so with Every = 7 the first roll comes on the 7th
        // update and not on the first.
        if (++frames_ % Every == 0)
            world().log().info("roll " + std::to_string(world().random().range_int(0, 1000000)));
    }

private:
    int frames_ = 0;
};

const std::filesystem::path kFixtures = "tests/engine/platform/fixtures";

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Registry::global().add<Noisy>("Noisy");
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        data_ =
            std::filesystem::temp_directory_path() / ("mg-headless-" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(data_); }

    // One whole run from start-up; returns the exit code and the log.
    int run(const std::string& assets, uint64_t seed, const std::string& script_text,
            std::vector<std::string>& log, std::optional<double> seconds = std::nullopt) {
        eng::Engine engine;
        engine.log().set_echo(false);
        eng::EngineDef def{kFixtures / assets, data_, seed, 0};
        if (!engine.start(def)) {
            // The log has to be copied out here because the engine dies with this call; frames_
            // keeps its earlier value on this path.
            log = engine.log().lines();
            return eng::kExitContentError;
        }
        eng::Script script;
        std::string error;
        EXPECT_TRUE(eng::parse_script(script_text, "t.txt", script, error)) << error;
        eng::ScriptRunner runner(std::move(script), engine.world(), {}, 1.0f / 60.0f);
        // finish() takes the driver's code and may replace it, as when settings cannot be saved.
        // The log is read afterwards so that errors written while finishing are in it.
        int code = engine.finish(eng::HeadlessDriver().run(engine, &runner, 1.0f / 60.0f, seconds));
        log = engine.log().lines();
        frames_ = engine.world().time().frame_count;
        return code;
    }

    std::filesystem::path data_;
    uint64_t frames_ = 0;
};

TEST_F(HeadlessTest, SameSeedSameLogOtherSeedOtherLog) {
    std::vector<std::string> a, b, c;
    ASSERT_EQ(run("assets", 7, "wait 2\n", a), eng::kExitDone);
    ASSERT_EQ(run("assets", 7, "wait 2\n", b), eng::kExitDone);
    ASSERT_EQ(run("assets", 8, "wait 2\n", c), eng::kExitDone);
    // The exact count comes first so that two empty logs cannot pass as equal.
    ASSERT_EQ(a.size(), 17u);  // 120 frames, a roll every 7th
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(HeadlessTest, SecondsLimitStopsALongScript) {
    std::vector<std::string> log;
    // 1.5 seconds at 60 frames a second is 90 frames, far short of the 6000 the script asks for,
    // and stopping at the limit still counts as done.
    EXPECT_EQ(run("assets", 1, "wait 100\n", log, 1.5), eng::kExitDone);
    EXPECT_EQ(frames_, 90u);
}

TEST_F(HeadlessTest, BrokenStartSceneIsAContentErrorNamingFileObjectAndField) {
    std::vector<std::string> log;
    EXPECT_EQ(run("broken", 1, "wait 1\n", log), eng::kExitContentError);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("bad.json"), std::string::npos) << log.back();
    EXPECT_NE(log.back().find("Dice"), std::string::npos) << log.back();
    EXPECT_NE(log.back().find("Evry"), std::string::npos) << log.back();
}

TEST_F(HeadlessTest, MissingBuildListIsAContentError) {
    std::vector<std::string> log;
    EXPECT_EQ(run("nowhere", 1, "wait 1\n", log), eng::kExitContentError);
}

// A run whose settings cannot be saved does not end as a success, and says why once.
TEST_F(HeadlessTest, SettingsThatCannotBeSavedMakeTheRunFail) {
    struct Case {
        const char* script;
        bool data_is_a_file;
        int code;
        size_t errors;
    };
    // Two changes that cannot be saved still give one error. In the last row the failed
    // expectation decides the exit code, although both errors are logged.
    const Case cases[] = {
        {"set Credits int 5\n", false, eng::kExitDone, 0},
        {"set Credits int 5\n", true, eng::kExitNotSaved, 1},
        {"set Credits int 5\nset Credits int 6\nwait 0.1\n", true, eng::kExitNotSaved, 1},
        {"wait 0.1\n", true, eng::kExitDone, 0},  // nothing to save, nothing lost
        {"set Credits int 5\nexpect-log nothing\n", true, eng::kExitFailed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove_all(data_);
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the run tries to use its path as a folder.
        if (c.data_is_a_file) std::ofstream(data_) << "not a folder";
        std::vector<std::string> log;
        EXPECT_EQ(run("assets", 1, c.script, log), c.code);
        size_t errors = 0;
        // rfind from position 0 matches only at the start of the line, and each match adds 1.
        for (const auto& line : log) errors += line.rfind("error: ", 0) == 0;
        EXPECT_EQ(errors, c.errors) << ::testing::PrintToString(log);
    }
}

}  // namespace
