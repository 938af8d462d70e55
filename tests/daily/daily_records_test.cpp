/*
 * Tests the streak, the best score and the current day that DailyRecords keeps in a settings
 * store. The fixture opens a real store on a file in an emptied temporary folder, so no test sees
 * the results of another. The folder is named after the process id and removed at the end.
 */
#include "daily/daily_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"

namespace {

class DailyRecordsTest : public ::testing::Test {
protected:
    DailyRecordsTest() {
        std::string leaf = "mg-daily-records-";
        leaf += std::to_string(getpid());
        dir = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(dir);
        log.set_echo(false);
        store.open(dir / eng::SettingsStore::kFileName);
    }
    ~DailyRecordsTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    eng::Log log;
    // Declared after `log`, which it is built with: members are constructed in this order and
    // destroyed in reverse.
    eng::SettingsStore store{log};
};

TEST_F(DailyRecordsTest, TheStreakRunsOverConsecutiveDaysAndBreaksAfterADayMissed) {
    DailyRecords r(store);
    struct Step {
        int64_t day;   // played on; 0: only looked at
        int64_t look;  // the day the streak is looked at
        int streak;
    };
    const Step steps[] = {
        {0, 100, 0},                                  // nothing played
        {100, 100, 1}, {101, 101, 2}, {101, 101, 2},  // twice on one day counts once
        {0, 102, 2},                                  // not lost while today is still open
        {0, 103, 0},                                  // a whole day missed
        {103, 103, 1}, {99, 103, 1},                  // a clock turned back changes nothing
        {104, 104, 2},
    };
    // One DailyRecords takes the steps in order, so each row rests on those above it. Days 100 and
    // 101 make a streak of 2, which still stands on 102 and is 0 on 103; playing 103 starts again
    // at 1.
    for (const Step& s : steps) {
        if (s.day) r.played(s.day, "3EX6SKCD", 8, true);
        EXPECT_EQ(r.streak(s.look), s.streak) << "played " << s.day << ", looked on " << s.look;
    }
}

TEST_F(DailyRecordsTest, TheBestIsTheFewestShotsOfACompletedCourse) {
    DailyRecords r(store);
    // 0 means the course has no completed round yet.
    EXPECT_EQ(r.best("3EX6SKCD"), 0);
    r.played(100, "3EX6SKCD", 9, true);
    r.played(100, "3EX6SKCD", 7, true);
    r.played(100, "3EX6SKCD", 8, true);
    r.played(100, "3EX6SKCD", 3, false);  // a failed round is no result
    r.played(100, "25S8EYF2", 5, true);
    EXPECT_EQ(r.best("3EX6SKCD"), 7);
    EXPECT_EQ(r.best("25S8EYF2"), 5);
}

TEST_F(DailyRecordsTest, WhatIsPlayedIsOnDiskAtOnce) {
    DailyRecords(store).played(200, "3EX6SKCD", 6, true);
    // A second store on the same file, opened while the first is still open, can only know what
    // played() has already written.
    eng::SettingsStore again(log);
    again.open(dir / eng::SettingsStore::kFileName);
    DailyRecords r(again);
    EXPECT_EQ(r.best("3EX6SKCD"), 6);
    EXPECT_EQ(r.streak(200), 1);
}

TEST_F(DailyRecordsTest, TheClockIsASetting) {
    DailyRecords r(store);
    EXPECT_EQ(r.today(1798934400), 20821);  // 2027-01-03 00:00 UTC
    // The stored day wins over the time passed in, even for a DailyRecords made before it was set.
    store.set_int("Daily_Clock", 20900);
    EXPECT_EQ(r.today(1798934400), 20900);
}

}  // namespace
