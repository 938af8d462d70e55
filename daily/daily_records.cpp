/*
 * Keeps daily results in the settings store: played writes the best shots and the streak, and the
 * other methods read them back under the same keys.
 */
#include "daily/daily_records.h"

#include "daily/daily_seed.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr const char* kDailyClockKey = "Daily_Clock";
constexpr const char* kDailyStreakKey = "Daily_Streak";
constexpr const char* kDailyLastDayKey = "Daily_Last_Day";

std::string daily_best_key(const std::string& code) {
    std::string key = "Daily_Best_";
    key += code;
    return key;
}

}  // namespace

int64_t DailyRecords::today(int64_t unix_seconds) const {
    // A clock setting stored as a float is passed over and the real date used.
    if (settings_.has_key(kDailyClockKey) && !settings_.holds_float(kDailyClockKey))
        return settings_.get_int(kDailyClockKey, 0);
    return DailyDate::from_unix_seconds(unix_seconds).day_number();
}

void DailyRecords::played(int64_t day, const std::string& code, int shots, bool completed) {
    if (completed && shots > 0) {
        const int best_so_far = best(code);
        if (best_so_far == 0 || shots < best_so_far) settings_.set_int(daily_best_key(code), shots);
    }
    // Day 0 is a valid day number, so the key's presence, not its value, tells whether a day was
    // ever recorded.
    const bool any = settings_.has_key(kDailyLastDayKey);
    const int64_t last = settings_.get_int(kDailyLastDayKey, 0);
    // A day before the last one played is a clock turned back: the run stands as it was.
    if (!any || day > last) {
        // With last day 100 and a streak of 4, day 101 gives 5 and day 103 starts again at 1; a
        // second course on day 100 never gets here.
        const int run = any && day == last + 1 ? settings_.get_int(kDailyStreakKey, 0) + 1 : 1;
        settings_.set_int(kDailyStreakKey, run);
        settings_.set_int(kDailyLastDayKey, int(day));
    }
    settings_.save();
}

int DailyRecords::best(const std::string& code) const {
    return settings_.get_int(daily_best_key(code), 0);
}

int DailyRecords::streak(int64_t today) const {
    if (!settings_.has_key(kDailyLastDayKey)) return 0;
    const int64_t last = settings_.get_int(kDailyLastDayKey, 0);
    return today == last || today == last + 1 ? settings_.get_int(kDailyStreakKey, 0) : 0;
}
