#pragma once
#include <cstdint>
#include <string>

// The day a daily course belongs to, counted in UTC so that every player meets the same course on
// the same day wherever they are.
struct DailyDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // Days since 1970-01-01 (negative before it), on the proleptic Gregorian calendar.
    int64_t day_number() const;
    static DailyDate from_day_number(int64_t days);
    // The UTC day of a time in seconds since the epoch.
    static DailyDate from_unix_seconds(int64_t seconds);
    // "2027-01-02".
    std::string text() const;
    // Reads "YYYY-MM-DD"; false (and `out` untouched) for anything else or a day that does not
    // exist.
    static bool parse(const std::string& text, DailyDate& out);
};

// The seed of a day's course, attempt 0 first; a course the rules or the bot reject gives way to
// the next attempt of the same day. Seeds fit the course code's 32 bits and are never 0.
uint32_t daily_seed(int64_t day_number, int attempt);
