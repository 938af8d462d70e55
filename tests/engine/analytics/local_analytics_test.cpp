/*
 * Runs eng::LocalAnalytics against a temporary directory and reads back analytics/events.jsonl,
 * its output of one JSON object a line. The fixture supplies the directory, a log with echo off
 * and a clock moved by hand, so session timing is tested without waiting. A test that needs
 * analytics.json writes it before constructing the object, then starts a session, logs events and
 * parses the file. Two parameterised suites send tables of config texts and of absence lengths
 * through one body each. The kill test forks real processes instead, and the last test looks only
 * at which instance AnalyticsSdk::current() reports.
 */
#include "engine/analytics/local_analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { log_.set_echo(false); }

    // Parses strictly: a partial or malformed line makes json::parse throw and so fails the
    // calling test. A file that does not exist gives an empty vector, because the first getline
    // fails.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "analytics" / "events.jsonl");
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    std::string file_text() const {
        std::ifstream in(dir_ / "analytics" / "events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on to construct the object that reads it.
    void write_config(const std::string& text) { std::ofstream(dir_ / "analytics.json") << text; }
    eng::AnalyticsSessionConfig game_config() const {
        eng::AnalyticsSessionConfig c;
        c.logging_enabled = true;
        c.log_level = eng::AnalyticsLogLevel::Verbose;
        c.crash_reporting = true;
        c.include_background_sessions = true;
        c.continue_session_ms = 6000;
        return c;
    }
    int warnings() const {
        int n = 0;
        for (const auto& l : log_.lines())
            n += l.find("is not 20 upper-case letters and digits") != std::string::npos;
        return n;
    }

    kit::TempDir tmp_{"mg-analytics"};
    fs::path dir_ = tmp_.path();
    eng::Log log_;
    int64_t now_ = 1000000;
    // Reads now_ at each call through the captured this, so adding to now_ moves time for a
    // LocalAnalytics that already exists.
    eng::LocalAnalytics::Clock clock_ = [this] { return now_; };
};

TEST_F(AnalyticsTest, SessionStartAndEventsAreOneJsonObjectALineWithTimeAndSession) {
    eng::LocalAnalytics a(log_, dir_, clock_);
    a.log_event("Early", {{"a", "b"}});  // before the session: nowhere to belong
    a.start_session(game_config(), {});
    now_ += 5;
    a.log_event("Level", {{"Completed", "12"}});
    a.log_event("ScreenView", {{"Store", "Viewed"}});
    auto l = lines();
    // Three lines from four calls: session_start, Level and ScreenView. The event logged before
    // start_session leaves no trace.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]["event"], "session_start");
    // Parameter values are written as strings, numbers included: the 6000 of game_config() comes
    // back as "6000".
    EXPECT_EQ(l[0]["params"]["continue_session_ms"], "6000");
    EXPECT_EQ(l[0]["params"]["log_level"], "verbose");
    EXPECT_EQ(l[1]["event"], "Level");
    EXPECT_EQ(l[1]["params"], (nlohmann::json{{"Completed", "12"}}));
    // 1000000 + 5: the time is that of the event, not of the session's start.
    EXPECT_EQ(l[1]["time_ms"], 1000005);
    EXPECT_EQ(l[2]["params"], (nlohmann::json{{"Store", "Viewed"}}));
    for (const auto& e : l) EXPECT_EQ(e["session"], a.session_id());
}

struct KeyCase {
    const char* config;  // analytics.json, or "" for none
    bool accepted;
    // Expected number of malformed-key lines in the log after two calls of start_session.
    int warnings;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing case is shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (*c.config ? c.config : "no file");
}

// WithParamInterface rather than TestWithParam, because AnalyticsTest already derives from
// ::testing::Test and TestWithParam would bring in a second copy of that base.
class AnalyticsKeys : public AnalyticsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AnalyticsKeys, OnlyTwentyUpperCaseLettersAndDigitsPassAndTheKeyIsNeverWritten) {
    const KeyCase& c = GetParam();
    if (*c.config) write_config(c.config);
    eng::LocalAnalytics a(log_, dir_, clock_);
    a.start_session(game_config(), {});
    // The second start must neither repeat the warning, so a rejected key still counts 1, nor
    // write another session_start, which the line count at the end would show.
    a.start_session(game_config(), {});
    a.log_event("Level", {{"Started", "1"}});
    EXPECT_EQ(a.key_accepted(), c.accepted);
    EXPECT_EQ(warnings(), c.warnings);
    // Parsed with exceptions off: the truncated text gives a discarded value, for which
    // is_object() is false, so that case skips the search for the key.
    nlohmann::json doc = nlohmann::json::parse(*c.config ? c.config : "{}", nullptr, false);
    if (doc.is_object() && doc.contains("api_key") && doc["api_key"].is_string()) {
        std::string key = doc["api_key"];
        EXPECT_EQ(file_text().find(key), std::string::npos);
        for (const auto& line : log_.lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
    // One session_start and one Level, whether the key was accepted or not.
    EXPECT_EQ(lines().size(), 2u) << "the events stay on this device either way";
}

// Each rejected string breaks one condition: lower case, 19 characters, 21 characters, or a space
// in a string of the right length. A key that is not a string, unreadable JSON and a missing file
// are not accepted either, but give no warning of this kind.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsKeys,
    ::testing::Values(KeyCase{R"({"api_key": "ABCDEFGHIJ0123456789"})", true, 0},
                      KeyCase{R"({"api_key": "abcdefghij0123456789"})", false, 1},
                      KeyCase{R"({"api_key": "ABCDEFGHIJ012345678"})", false, 1},
                      KeyCase{R"({"api_key": "ABCDEFGHIJ0123456789X"})", false, 1},
                      KeyCase{R"({"api_key": "ABCDEFGHIJ 123456789"})", false, 1},
                      KeyCase{R"({"api_key": 12})", false, 0}, KeyCase{R"({"api_key": )", false, 0},
                      KeyCase{"", false, 0}));

struct AwayCase {
    int away_ms;
    bool same_session;
};
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << "away " << c.away_ms << " ms";
}

class ContinueWindow : public AnalyticsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ContinueWindow, AReturnWithinSixSecondsContinuesTheSession) {
    eng::LocalAnalytics a(log_, dir_, clock_);
    a.start_session(game_config(), {});
    std::string first = a.session_id();
    a.app_left();
    now_ += GetParam().away_ms;
    a.app_returned();
    EXPECT_EQ(a.session_id() == first, GetParam().same_session);
    // A continued session writes nothing, which leaves the first session_start alone in the file;
    // a new session adds one line.
    EXPECT_EQ(lines().size(), GetParam().same_session ? 1u : 2u);
}

// The limit is the continue_session_ms of game_config(): an absence of exactly 6000 ms still
// continues the session, and 6001 is the first that does not.
INSTANTIATE_TEST_SUITE_P(Table, ContinueWindow,
                         ::testing::Values(AwayCase{0, true}, AwayCase{5999, true},
                                           AwayCase{6000, true}, AwayCase{6001, false},
                                           AwayCase{600000, false}));

TEST_F(AnalyticsTest, PastTheCapTheOldestHalfIsDroppedAndTheDropRecorded) {
    // A cap of 4096 bytes, small enough for the 200 events below to overflow it.
    eng::LocalAnalytics a(log_, dir_, clock_, 4096);
    a.start_session(game_config(), {});
    for (int i = 0; i < 200; ++i) a.log_event("Burst", {{"n", std::to_string(i)}});
    EXPECT_LE(fs::file_size(a.events_path()), 4096u + 200u);
    auto l = lines();
    int drops = 0;
    for (const auto& e : l) drops += e["event"] == "events_dropped";
    EXPECT_GE(drops, 1);
    // The newest events survive, in order.
    std::vector<int> seen;
    // n was written as a string, so it goes back through stoi to be compared as a number.
    for (const auto& e : l)
        if (e["event"] == "Burst") seen.push_back(std::stoi(e["params"]["n"].get<std::string>()));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 199);
    // Steps of exactly 1 up to 199 mean that the survivors are one unbroken run: events are lost
    // from the old end, not from the middle.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
}

TEST_F(AnalyticsTest, AProcessKilledDuringABurstLeavesOnlyWholeLines) {
    for (int round = 0; round < 3; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block: its loop has no end and SIGKILL stops it, so it
        // cannot run on into the parent's checks.
        if (pid == 0) {
            eng::Log quiet;
            quiet.set_echo(false);
            eng::LocalAnalytics a(quiet, dir_, {}, 64 * 1024);
            a.start_session(game_config(), {});
            // With over 300 bytes a line the 64 KiB cap is reached in under 220 events, so the
            // kill can land while the file is being cut down as well as during an append.
            std::string big(300, 'x');
            for (int i = 0;; ++i) a.log_event("Burst", {{"n", std::to_string(i)}, {"pad", big}});
        }
        // Waits of about 20, 35 and 50 ms make the rounds interrupt the writer at different
        // points.
        usleep(20000 + 15000 * round);
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that two writers never share the file and the parent
        // reads it at rest. Each later round starts on what the killed process left.
        waitpid(pid, &status, 0);
    }
    std::ifstream in(dir_ / "analytics" / "events.jsonl");
    int n = 0;
    // Exceptions are off here, unlike in lines(), so each broken line is reported by number
    // instead of the first one ending the test.
    for (std::string l; std::getline(in, l); ++n)
        EXPECT_FALSE(nlohmann::json::parse(l, nullptr, false).is_discarded()) << "line " << n;
    // Keeps the test from passing on an empty file, where no line could fail.
    EXPECT_GT(n, 10);
}

TEST(AnalyticsSdk, CurrentIsTheLatestLiveOne) {
    eng::Log log;
    log.set_echo(false);
    kit::TempDir tmp("mg-analytics-current");
    const fs::path& dir = tmp.path();
    {
        eng::LocalAnalytics a(log, dir);
        EXPECT_EQ(eng::AnalyticsSdk::current(), &a);
    }
    // The block has destroyed a, so a pointer still held by current() would dangle.
    EXPECT_EQ(eng::AnalyticsSdk::current(), nullptr);
}

}  // namespace
