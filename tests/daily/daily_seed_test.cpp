/*
 * Tests the calendar arithmetic behind the daily course and the seeds drawn from it. Dates are
 * taken from text, day numbers and Unix seconds and compared as text or day number, on both sides
 * of 1970. The seeds must be repeatable, non-zero and distinct.
 */
#include "daily/daily_seed.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DailyDate, DaysCountFromTheEpochBothWays) {
    struct Case {
        const char* text;
        int64_t days;
    };
    // The cases include a leap day, the day after the February of 2000, and a day before the
    // epoch.
    for (const Case& c :
         {Case{"1970-01-01", 0}, Case{"2000-03-01", 11017}, Case{"2027-01-02", 20820},
          Case{"2028-02-29", 21243}, Case{"1969-12-31", -1}}) {
        DailyDate d;
        ASSERT_TRUE(DailyDate::parse(c.text, d)) << c.text;
        EXPECT_EQ(d.day_number(), c.days) << c.text;
        EXPECT_EQ(DailyDate::from_day_number(c.days).text(), c.text);
    }
}

TEST(DailyDate, TheDayIsTheUtcDay) {
    EXPECT_EQ(DailyDate::from_unix_seconds(1798934399).text(), "2027-01-02");  // 23:59:59
    EXPECT_EQ(DailyDate::from_unix_seconds(1798934400).text(), "2027-01-03");
    // One second before the epoch belongs to day -1, so the division must round down, not towards
    // zero.
    EXPECT_EQ(DailyDate::from_unix_seconds(-1).text(), "1969-12-31");
}

TEST(DailyDate, NoSuchDayIsRefused) {
    DailyDate d;
    for (const char* text :
         {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-1", "27-01-01x", "abcd-ef-gh", ""})
        EXPECT_FALSE(DailyDate::parse(text, d)) << text;
}

TEST(DailySeed, DaysAndAttemptsGiveDistinctSeeds) {
    std::set<uint32_t> seen;
    for (int64_t day = 20000; day < 20400; ++day)
        for (int attempt = 0; attempt < 8; ++attempt) {
            const uint32_t s = daily_seed(day, attempt);
            EXPECT_NE(s, 0u);
            seen.insert(s);
        }
    // The set drops duplicates, so a size of 3200 proves that no two day and attempt pairs share a
    // seed.
    EXPECT_EQ(seen.size(), 400u * 8u);
    EXPECT_EQ(daily_seed(20820, 0), daily_seed(20820, 0));
}

}  // namespace
