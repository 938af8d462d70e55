#pragma once
#include <cstdint>
#include <string>

namespace eng {
class SettingsStore;
}

// What the daily page shows, kept in the settings as all progress is (saved at once, atomically):
// the player's best shots on each daily course ("Daily_Best_" and its code) and the streak of
// consecutive days on which a daily course was played ("Daily_Streak", with the day last played,
// "Daily_Last_Day"). Today is the UTC day of the clock, unless the setting "Daily_Clock" holds
// a day number (days since 1970-01-01), as the tests and automation scripts set it.
class DailyRecords {
public:
    explicit DailyRecords(eng::SettingsStore& settings) : settings_(settings) {}

    int64_t today(int64_t unix_seconds) const;
    // A daily course played to its end on `day`: `shots` counts toward its best when completed;
    // either way the day counts for the streak. Saves.
    void played(int64_t day, const std::string& code, int shots, bool completed);
    // 0 when the course was never completed.
    int best(const std::string& code) const;
    // The run of days played that ends today or yesterday (a run is not lost until a whole day
    // passes without a course); 0 otherwise.
    int streak(int64_t today) const;

private:
    eng::SettingsStore& settings_;
};
