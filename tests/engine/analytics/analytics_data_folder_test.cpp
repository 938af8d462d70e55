// The analytics files in a player's data folder as anything may have left them: the key never
// reaches the log, torn lines cost only themselves, numbers neither wrap nor repeat, and one
// process at a time writes the events.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/event_log_file.h"
#include "engine/analytics/local_analytics.h"
#include "engine/core/log.h"
#include "tests/kit/files.h"
#include "tests/kit/hostile_files.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderKey = "QZ7K2M9X4B8N1V6C3L5P";

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { log_.set_echo(false); }
    std::unique_ptr<eng::LocalAnalytics> start(eng::Log& log) {
        auto a = std::make_unique<eng::LocalAnalytics>(log, dir_.path());
        a->start_session({}, {});
        return a;
    }
    std::unique_ptr<eng::LocalAnalytics> start() { return start(log_); }
    fs::path events() const { return dir_.path() / "analytics" / "events.jsonl"; }
    // Every line of the events file, parsed; a line that is not JSON fails the test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        const std::string text = kit::read_text(events());
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "the file ends in half a line";
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            nlohmann::json line =
                nlohmann::json::parse(text.substr(start, nl - start), nullptr, false);
            EXPECT_FALSE(line.is_discarded()) << text.substr(start, nl - start);
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> lines_with(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : log_.lines())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    kit::TempDir tmp_{"mg-analytics-folder"};
    const kit::TempDir& dir_ = tmp_;
    eng::Log log_;
};

// The key is in the file, and the file is broken in every way a hand edit or a short write can
// break it: no log line holds the key or any eight characters of it.
TEST_F(DataFolderTest, NoWarningAboutAnyBrokenAnalyticsJsonQuotesTheKey) {
    const std::string good = std::string(R"({"api_key": ")") + kFolderKey +
                             R"(", "collector": "https://collector.example/events"})";
    std::vector<std::string> configs;
    for (size_t n = 0; n < good.size(); ++n) configs.push_back(good.substr(0, n));  // cut short
    const std::string key_at = std::string(R"({"api_key": ")") + kFolderKey;
    configs.push_back(key_at + R"(, "collector": 5})");  // the issue's missing quote
    configs.push_back(key_at + "\x01\"}");
    configs.push_back(key_at + "\\q\"}");
    configs.push_back(key_at + "\xff\"}");
    configs.push_back(key_at + "\", \"api_key\" 3}");
    configs.push_back(key_at + "\"} trailing " + kFolderKey);
    configs.push_back(std::string("{\"collector\": \"") + kFolderKey + "\", }");
    configs.push_back(std::string("[\"") + kFolderKey + "\" \"" + kFolderKey + "\"]");
    configs.push_back(std::string(R"({"api_key": )") + kFolderKey + "}");  // no quotes at all
    configs.push_back(std::string(R"({"api_key": 1e400, "x": ")") + kFolderKey + "\"}");
    for (const std::string& config : configs) {
        SCOPED_TRACE(config);
        eng::Log log;
        log.set_echo(false);
        {
            kit::TempDir dir("mg-analytics-key");
            kit::write_text(dir.path() / "analytics.json", config);
            eng::LocalAnalytics a(log, dir.path());
            a.start_session({}, {});
            a.log_event("Level", {{"Started", "1"}});
        }
        const std::string key(kFolderKey);
        for (const std::string& line : log.lines())
            for (size_t at = 0; at + 8 <= key.size(); ++at)
                ASSERT_EQ(line.find(key.substr(at, 8)), std::string::npos) << line;
    }
}

TEST_F(DataFolderTest, AParseErrorSaysLineAndColumnOnly) {
    kit::write_text(dir_.path() / "analytics.json", std::string("{\n  \"api_key\": \"") +
                                                        kFolderKey + ",\n  \"collector\": 1\n}\n");
    start();
    const auto found = lines_with("analytics.json");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("not valid JSON (a syntax error at line 2, column 36)"),
              std::string::npos)
        << found[0];
}

// Whatever stands at analytics.json, events.jsonl or sent.json, the session starts at once,
// says what is wrong with which file, and nothing that stands there is replaced.
TEST_F(DataFolderTest, EveryHostileFormOfEachFileIsSaidAndLeftAsItIs) {
    const std::vector<std::string> files = {"analytics.json", "analytics/events.jsonl",
                                            "analytics/sent.json"};
    for (const std::string& name : files) {
        for (const kit::HostileForm& form : kit::hostile_forms()) {
            SCOPED_TRACE(name + " " + form.name);
            eng::Log log;
            log.set_echo(false);
            kit::TempDir dir("mg-analytics-hostile");
            fs::create_directories(dir.path() / "analytics");
            // Nothing listens at the collector's port: the sender starts, fails and stops.
            kit::write_text(dir.path() / "analytics.json",
                            std::string(R"({"api_key": ")") + kFolderKey +
                                R"(", "collector": "http://127.0.0.1:9/events"})");
            const fs::path file = dir.path() / name;
            kit::place_hostile(form.kind, file);
            const std::string before = kit::fingerprint(file);
            {
                eng::LocalAnalytics a(log, dir.path());
                eng::SenderOptions quick;
                quick.linger_ms = 0;
                quick.final_flush_ms = 200;
                a.set_sender_options(quick);
                a.start_session({}, {});
                a.log_event("Level", {{"Started", "1"}});
                a.pass_on_news();
            }
            const bool events = name == "analytics/events.jsonl";
            // An empty events file is a fine one; everything else gets one line naming the file.
            const bool silent = form.kind == kit::Hostile::Empty && events;
            int naming = 0;
            for (const std::string& line : log.lines())
                naming += line.find(file.filename().string()) != std::string::npos;
            EXPECT_EQ(naming, silent ? 0 : 1) << ::testing::PrintToString(log.lines());
            // Only the events file's own cap rewrites it (a huge one), and an empty marker or
            // events file is written as the game goes on.
            if (form.kind != kit::Hostile::Empty && !(events && form.kind == kit::Hostile::Huge)) {
                EXPECT_EQ(kit::fingerprint(file), before);
            }
        }
    }
}

TEST_F(DataFolderTest, ATornLineIsSkippedWithOneWarningAndTheNextEventStandsWhole) {
    fs::create_directories(events().parent_path());
    kit::write_text(events(),
                    "{\"event\":\"a\",\"params\":{},\"seq\":4,\"session\":\"s\",\"time_ms\":1}\n"
                    "{\"event\":\"torn\",\"pa\n"
                    "{\"event\":\"b\",\"params\":{},\"seq\":5,\"session\":\"s\",\"time_ms\":2}\n"
                    "{\"event\":\"c\",\"params\":{},\"seq\":99999999999999999999}\n"
                    "{\"event\":\"full disk\",\"params\":{},\"se");
    auto a = start();
    a->log_event("Level", {{"Started", "1"}});
    const auto warned = lines_with("torn");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("skipped 3 torn or foreign line(s), the first at line 2"),
              std::string::npos)
        << warned[0];
    const std::string text = kit::read_text(events());
    std::vector<nlohmann::json> l;
    for (size_t start = 0, nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        l.push_back(nlohmann::json::parse(text.substr(start, nl - start), nullptr, false));
    ASSERT_EQ(l.size(), 7u) << text;
    EXPECT_TRUE(l[4].is_discarded()) << "the torn tail stands alone";
    EXPECT_EQ(l[5]["event"], "session_start");
    EXPECT_EQ(l[5]["seq"], 6) << "numbers go on from the last whole line";
    EXPECT_EQ(l[6]["seq"], 7);
}

// A write the disk cuts short, through the file's write seam: the part that got in is cut back
// off, so the file holds whole lines only, and the next line that fits stands on its own.
TEST_F(DataFolderTest, AShortWriteLeavesTheFileAsItWas) {
    static int budget;  // bytes the "disk" still takes
    const auto short_write = [](int fd, const void* data, size_t size) -> ssize_t {
        if (budget <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t n = std::min(size, static_cast<size_t>(budget));
        budget -= static_cast<int>(n);
        return ::write(fd, data, n);
    };
    fs::create_directories(events().parent_path());
    eng::EventLogFile file(events());
    file.set_write_call(short_write);
    std::string error;
    budget = 1000;
    ASSERT_EQ(file.append(R"({"seq":1})", error), 0) << error;
    budget = 5;
    EXPECT_EQ(file.append(R"({"seq":2,"pad":"xxxxxxxxxxxx"})", error), -1);
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(kit::read_text(events()), "{\"seq\":1}\n");
    budget = 0;
    EXPECT_EQ(file.append(R"({"seq":3})", error), -1);
    budget = 1000;
    ASSERT_EQ(file.append(R"({"seq":4})", error), 0) << error;
    EXPECT_EQ(kit::read_text(events()), "{\"seq\":1}\n{\"seq\":4}\n");
    const eng::EventLogFile::Scan scan = file.scan();
    EXPECT_EQ(scan.torn, 0u);
    EXPECT_EQ(scan.last_seq, 4u);
}

// A real full disk: a tmpfs of a few pages (MG_SMALL_TMPFS, mounted by the test's wrapper in a
// mount namespace of its own). Filled but for a few bytes, every event after either goes in whole
// or not at all; once room is made, events go in again and the file reads clean.
TEST(SmallTmpfs, EventsOnAFullDiskAreWholeLinesOrNone) {
    const char* mount = std::getenv("MG_SMALL_TMPFS");
    if (!mount)
        GTEST_SKIP() << "no small tmpfs (run under tests/engine/analytics/on_small_tmpfs.sh)";
    const fs::path dir = fs::path(mount) / "data";
    fs::create_directories(dir);
    eng::Log log;
    log.set_echo(false);
    {
        eng::LocalAnalytics a(log, dir);
        a.start_session({}, {});
        // Fill the disk with a file beside: write until it takes no more.
        const std::string block(512, 'f');
        {
            std::FILE* filler = std::fopen((fs::path(mount) / "filler").c_str(), "wb");
            ASSERT_NE(filler, nullptr);
            std::setvbuf(filler, nullptr, _IONBF, 0);
            for (size_t n = 1; n > 0;) n = std::fwrite(block.data(), 1, 37, filler);
            std::fclose(filler);
        }
        for (int i = 0; i < 200; ++i)
            a.log_event("Burst", {{"n", std::to_string(i)}, {"pad", std::string(i % 90, 'p')}});
        int failed = 0;
        for (const auto& l : log.lines()) failed += l.find("cannot write") != std::string::npos;
        EXPECT_EQ(failed, 1) << "the first failure only";
        fs::remove(fs::path(mount) / "filler");
        a.log_event("After", {{"room", "made"}});
    }
    const std::string text = kit::read_text(dir / "analytics" / "events.jsonl");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<uint64_t> seqs;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        const auto line = nlohmann::json::parse(text.substr(start, nl - start), nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << text.substr(start, nl - start);
        seqs.push_back(line["seq"].get<uint64_t>());
    }
    EXPECT_EQ(nlohmann::json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1))["event"],
              "After");
    for (size_t i = 1; i < seqs.size(); ++i) EXPECT_LT(seqs[i - 1], seqs[i]);
    eng::EventLogFile again(dir / "analytics" / "events.jsonl");
    EXPECT_EQ(again.scan().torn, 0u);
}

// A data folder on a read-only disk: the warning says so, not that some file is missing.
TEST(SmallTmpfs, AReadOnlyDataFolderIsSaidToBeReadOnly) {
    const char* mount = std::getenv("MG_READ_ONLY_TMPFS");
    if (!mount) GTEST_SKIP() << "no read-only tmpfs (run under on_small_tmpfs.sh)";
    eng::Log log;
    log.set_echo(false);
    eng::LocalAnalytics a(log, mount);
    a.start_session({}, {});
    a.log_event("Level", {{"Started", "1"}});
    ASSERT_EQ(log.warning_count(), 1u);
    EXPECT_NE(log.lines().back().find(std::strerror(EROFS)), std::string::npos)
        << log.lines().back();
}

// One writer to a folder's events: a second game on it records nothing and says who holds it;
// the lock goes with its holder, a killed one included.
TEST_F(DataFolderTest, ASecondGameOnTheFolderRecordsNothingAndALeftLockIsTakenOver) {
    {
        auto first = start();
        eng::Log second_log;
        second_log.set_echo(false);
        auto second = start(second_log);
        second->log_event("Level", {{"Started", "2"}});
        first->log_event("Level", {{"Started", "1"}});
        ASSERT_EQ(second_log.warning_count(), 1u);
        EXPECT_NE(
            second_log.lines().back().find("another game (pid " + std::to_string(::getpid()) + ")"),
            std::string::npos)
            << second_log.lines().back();
        const auto l = lines();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1]["params"]["Started"], "1");
    }
    // A game killed while holding it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Log quiet;
        quiet.set_echo(false);
        eng::LocalAnalytics a(quiet, dir_.path());
        a.start_session({}, {});
        for (;;) pause();
    }
    const fs::path lock = dir_.path() / "analytics" / "events.lock";
    for (int i = 0; i < 500 && kit::read_text(lock) != std::to_string(child) + "\n"; ++i)
        usleep(10000);
    ASSERT_EQ(kit::read_text(lock), std::to_string(child) + "\n");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto after = start();
    after->log_event("Level", {{"Started", "3"}});
    EXPECT_TRUE(lines_with("another game").empty());
    EXPECT_EQ(kit::read_text(lock), std::to_string(::getpid()) + "\n");
    std::vector<uint64_t> seqs;
    for (const auto& l : lines()) seqs.push_back(l["seq"].get<uint64_t>());
    for (size_t i = 1; i < seqs.size(); ++i) EXPECT_LT(seqs[i - 1], seqs[i]) << "no repeats";
}

struct MarkerCase {
    const char* name;
    std::string marker;
    uint64_t first_seq;       // of this run's session_start
    const char* warning;      // in the one warning, "" for none
    bool with_events = true;  // an events file of two lines; else the marker alone
};

// A marker or last line at the end of the range cannot go on: the numbers start again from 1
// with the old lines kept aside, unsent; a marker past the range is not taken at all.
TEST_F(DataFolderTest, NumbersNeitherWrapNorLeaveTheRange) {
    const std::string top = std::to_string(eng::kSeqLimit - 1);
    const MarkerCase cases[] = {
        {"in range", "{\"seq\":7}", 8, ""},
        {"2^64-1", "{\"seq\":18446744073709551615}", 3, ""},
        {"2^53", "{\"seq\":" + std::to_string(eng::kSeqLimit) + "}", 3, ""},
        {"2^53-1", "{\"seq\":" + top + "}", 1, "they start again from 1"},
        {"2^53-1, no events file", "{\"seq\":" + top + "}", 1, "they start again from 1", false},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Log log;
        log.set_echo(false);
        kit::TempDir dir("mg-analytics-marker");
        fs::create_directories(dir.path() / "analytics");
        if (c.with_events)
            kit::write_text(dir.path() / "analytics" / "events.jsonl",
                            "{\"event\":\"a\",\"params\":{},\"seq\":1,\"session\":\"s\"}\n"
                            "{\"event\":\"b\",\"params\":{},\"seq\":2,\"session\":\"s\"}\n");
        kit::write_text(dir.path() / "analytics" / "sent.json", c.marker);
        {
            eng::LocalAnalytics a(log, dir.path());
            a.start_session({}, {});
            a.log_event("Level", {{"Started", "1"}});
        }
        const std::string text = kit::read_text(dir.path() / "analytics" / "events.jsonl");
        const auto first = nlohmann::json::parse(text.substr(0, text.find('\n')));
        if (c.first_seq == 1) {
            EXPECT_EQ(first["seq"], 1);
            EXPECT_EQ(first["event"], "session_start");
            EXPECT_EQ(fs::exists(dir.path() / "analytics" / "events.jsonl.old"), c.with_events);
            EXPECT_EQ(kit::read_text(dir.path() / "analytics" / "sent.json"), "{\"seq\":0}\n");
        } else {
            const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
            EXPECT_EQ(nlohmann::json::parse(last)["seq"], c.first_seq + 1);
        }
        if (*c.warning) {
            ASSERT_EQ(log.warning_count(), 1u);
            EXPECT_NE(log.lines().back().find(c.warning), std::string::npos);
        }
    }
}

}  // namespace
