/*
 * Checks where a logged line goes: to standard output, into the kept history and to the listeners.
 * Warnings and errors get a prefix and are counted, and both history and listeners receive the
 * prefixed text. Turning echo off stops only the printing, which most tests use to stay quiet. The
 * later tests fix what happens when a listener logs or changes the listener list during delivery.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(LogTest, PrintsEachLineOnceWithPrefixesAndRecordsIt) {
    eng::Log log;
    testing::internal::CaptureStdout();
    log.info("First Attempt");
    log.warning("ball left the course");
    log.error("missing hole 3");
    log.info("");
    // Buffered output has to be flushed before the capture ends, or it could be missing from the
    // captured text.
    log.flush();
    const std::string printed = testing::internal::GetCapturedStdout();

    // The empty message still prints its newline, hence the two at the end.
    EXPECT_EQ(printed, "First Attempt\nwarning: ball left the course\nerror: missing hole 3\n\n");
    EXPECT_EQ(log.lines(), (Lines{"First Attempt", "warning: ball left the course",
                                  "error: missing hole 3", ""}));
    EXPECT_EQ(log.warning_count(), 1u);
    EXPECT_EQ(log.error_count(), 1u);
}

TEST(LogTest, EchoOffRecordsWithoutPrinting) {
    eng::Log log;
    log.set_echo(false);
    testing::internal::CaptureStdout();
    log.info("Fall Detector");
    log.error("x");
    log.flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.lines(), (Lines{"Fall Detector", "error: x"}));

    log.set_echo(true);
    testing::internal::CaptureStdout();
    log.info("back on");
    log.flush();
    // Lines logged while echo was off are not printed later.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "back on\n");
}

TEST(LogTest, ClearHistoryKeepsTheCounts) {
    eng::Log log;
    log.set_echo(false);
    log.warning("a");
    log.error("b");
    log.error("c");
    log.clear_history();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.warning_count(), 1u);
    EXPECT_EQ(log.error_count(), 2u);
    log.info("d");
    // Recording goes on after a clear, and the old lines do not return.
    EXPECT_EQ(log.lines(), (Lines{"d"}));
}

TEST(LogTest, ListenerHearsEachLineAfterItIsRecorded) {
    eng::Log log;
    log.set_echo(false);
    Lines heard;
    Lines last_recorded;
    const int id = log.add_listener([&](const std::string& line) {
        heard.push_back(line);
        // The newest recorded line must already be the one being delivered. If listeners ran
        // first, the history would still be empty at the first call.
        last_recorded.push_back(log.lines().back());
    });
    log.info("First Attempt");
    log.warning("w");
    log.remove_listener(id);
    log.info("not heard");

    EXPECT_EQ(heard, (Lines{"First Attempt", "warning: w"}));
    EXPECT_EQ(last_recorded, heard);
    log.remove_listener(id);  // Already gone: must be harmless.
    log.remove_listener(12345);
}

// The automation runner removes a wait-until listener from inside its own call and may start
// the next wait (a new listener) there too.
TEST(LogTest, ListenersMayChangeTheListenerListWhileRunning) {
    eng::Log log;
    log.set_echo(false);
    Lines calls;
    // Both ids are declared ahead of the listener because it captures them by reference; their
    // values are known only once add_listener returns.
    int second = 0;
    int first = 0;
    first = log.add_listener([&](const std::string& line) {
        calls.push_back("first:" + line);
        log.remove_listener(first);
        log.remove_listener(second);  // Later in the list: must not run for this line.
        // Enough new listeners to move the list in memory while this one runs.
        for (int i = 0; i < 64; ++i) {
            // i is captured by value because the loop variable is gone when these run. Only the
            // first of the 64 records anything, which keeps the expected list short.
            log.add_listener([&, i](const std::string& l) {
                if (i == 0) calls.push_back("added:" + l);
            });
        }
    });
    second = log.add_listener([&](const std::string& line) { calls.push_back("second:" + line); });

    // "one" reaches only the first listener, which removes itself and the second; the ones it adds
    // must wait. "two" then reaches the added ones alone.
    log.info("one");
    log.info("two");
    EXPECT_EQ(calls, (Lines{"first:one", "added:two"}));
}

TEST(LogTest, ListenerMayLog) {
    eng::Log log;
    log.set_echo(false);
    Lines heard;
    log.add_listener([&](const std::string& line) {
        heard.push_back(line);
        // The condition ends the recursion: the nested line is "reacting to Hole 1", which does
        // not match again.
        if (line == "Hole 1") log.info("reacting to " + line);
    });
    log.info("Hole 1");
    EXPECT_EQ(heard, (Lines{"Hole 1", "reacting to Hole 1"}));
    EXPECT_EQ(log.lines(), (Lines{"Hole 1", "reacting to Hole 1"}));
}

TEST(Log, HistoryLimitKeepsTheLatestLinesAndListenersHearAll) {
    struct Case {
        size_t limit;
        int logged;
        // A range and not one number, so the log may trim in batches: with a limit of 10 it may
        // hold up to 20 lines.
        size_t min_kept, max_kept;
    };
    const Case cases[] = {
        {SIZE_MAX, 5000, 5000, 5000}, {10, 5, 5, 5},  {10, 20, 10, 20},
        {10, 5000, 10, 20},           {1, 100, 1, 2}, {0, 100, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.logged));
        eng::Log log;
        log.set_echo(false);
        log.set_history_limit(c.limit);
        int heard = 0;
        log.add_listener([&](const std::string&) { ++heard; });
        for (int i = 0; i < c.logged; ++i) log.info("line " + std::to_string(i));
        // The limit affects the history only, so the listener count must equal the number logged.
        EXPECT_EQ(heard, c.logged);
        EXPECT_GE(log.lines().size(), c.min_kept);
        EXPECT_LE(log.lines().size(), c.max_kept);
        // Only a limit of 0 may leave the history empty. Whatever is kept must end with the newest
        // line.
        if (!log.lines().empty()) {
            EXPECT_EQ(log.lines().back(), "line " + std::to_string(c.logged - 1));
        }
    }
}

}  // namespace
