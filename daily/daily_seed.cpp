/*
 * Converts between calendar dates and day numbers counted from 1970-01-01, and makes a course seed
 * from a day number and an attempt. No state is kept, so equal arguments give equal seeds.
 */
#include "daily/daily_seed.h"

#include <cstdio>

namespace {

// Howard Hinnant's civil-day algorithms: exact for every date, with no time-zone library.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

uint64_t daily_mix(uint64_t x) {
    // SplitMix64's finaliser: neighbouring days give unrelated seeds.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

int64_t DailyDate::day_number() const {
    return days_from_civil(year, unsigned(month), unsigned(day));
}

DailyDate DailyDate::from_day_number(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DailyDate out;
    out.day = int(doy - (153 * mp + 2) / 5 + 1);
    // Months are numbered from March here, so 0 becomes 3 and 10 becomes 1, and the next line adds
    // the year back for January and February.
    out.month = int(mp < 10 ? mp + 3 : mp - 9);
    out.year = int(int64_t(yoe) + era * 400 + (out.month <= 2));
    return out;
}

DailyDate DailyDate::from_unix_seconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    // Rounds down before 1970: second -1 belongs to day -1, 1969-12-31.
    if (seconds % 86400 < 0) days -= 1;
    return from_day_number(days);
}

std::string DailyDate::text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

bool DailyDate::parse(const std::string& text, DailyDate& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    DailyDate d;
    d.year = std::stoi(text.substr(0, 4));
    d.month = std::stoi(text.substr(5, 2));
    d.day = std::stoi(text.substr(8, 2));
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
    // A day past its month's end (2027-02-30) comes back from the day count as another date.
    DailyDate back = from_day_number(d.day_number());
    if (back.year != d.year || back.month != d.month || back.day != d.day) return false;
    // `out` is written only for a valid date.
    out = d;
    return true;
}

uint32_t daily_seed(int64_t day_number, int attempt) {
    uint64_t x = daily_mix(uint64_t(day_number) * 64 + uint64_t(attempt));
    uint32_t seed = uint32_t(x ^ (x >> 32));
    // Zero is never returned; it becomes 1.
    return seed ? seed : 1;
}
