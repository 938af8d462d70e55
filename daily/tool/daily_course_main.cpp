// minigolf-daily-course: builds and proves the daily courses of a run of days, one line a day
// (date, code, seed, attempts, the bot's shots and the allowance), and with --out writes the
// first day's course scene, which `minigolf --assets` can play as level 50 from a copy of the
// assets folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "daily/daily_course_builder.h"
#include "daily/daily_seed.h"

namespace {

// Printed to stdout for --help, and to stderr after an unknown or incomplete option.
constexpr const char* kDailyToolHelp =
    "Usage: minigolf-daily-course [--date YYYY-MM-DD] [--days N] [--out FILE] [--assets DIR]\n"
    "  --date    the first day (default: today, UTC)\n"
    "  --days    how many days from it, 1..3650 (default 1)\n"
    "  --out     write the first day's course scene to FILE\n"
    "  --assets  folder of the designer content (default: the built-in one)\n";

}  // namespace

// Exits with 0 when each day got its course, 1 when a day got none or the scene could not be
// written, and 2 for a bad command line. Options are read left to right, so a repeated one
// overrides the earlier value.
int main(int argc, char** argv) {
    DailyDate first =
        DailyDate::from_unix_seconds(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    int days = 1;
    std::string out, assets = MG_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails its own branch and falls through to
        // the final else, which reports it as incomplete. Where there is a value, ++i takes it, so
        // the loop does not read it as an option.
        const bool has_value = i + 1 < argc;
        if (a == "--help") {
            std::fputs(kDailyToolHelp, stdout);
            return 0;
        } else if (a == "--date" && has_value) {
            if (!DailyDate::parse(argv[++i], first)) {
                std::fprintf(stderr, "minigolf-daily-course: '%s' is no date (YYYY-MM-DD)\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--days" && has_value) {
            days = std::atoi(argv[++i]);
            // atoi gives 0 for a word that does not start with a number, so this check refuses
            // such words too.
            if (days < 1 || days > 3650) {
                std::fprintf(stderr, "minigolf-daily-course: --days wants 1..3650\n");
                return 2;
            }
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (a == "--assets" && has_value) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "minigolf-daily-course: unknown or incomplete option '%s'\n%s",
                         a.c_str(), kDailyToolHelp);
            return 2;
        }
    }
    DailyCourseBuilder builder(assets);
    int failed = 0;
    for (int n = 0; n < days; ++n) {
        // Counting in day numbers lets the run cross month and year ends: from 2027-01-31, n = 1
        // gives 2027-02-01.
        const int64_t day = first.day_number() + n;
        const DailyCourseBuilder::Course c = builder.course_of_day(day);
        const std::string date = DailyDate::from_day_number(day).text();
        // A day without a course still gets its line, and the run goes on; the count only changes
        // the exit status.
        if (!c.ok) {
            std::printf("%s: no course: %s\n", date.c_str(), c.error.c_str());
            ++failed;
            continue;
        }
        std::printf("%s: code %s, seed %u, %d attempts, %zu pieces, %zu obstacles, bot %d of %d\n",
                    date.c_str(), c.code.c_str(), c.plan.seed, c.attempts, c.plan.pieces.size(),
                    c.plan.obstacles.size(), c.shots, c.allowance);
        // Only the first day is ever written. If that day has no course, the continue above skips
        // this step and no file is made, even when later days succeed.
        if (n == 0 && !out.empty()) {
            std::ofstream f(out, std::ios::binary);
            f << c.scene_text;
            // The flush pushes the buffered text out before the test, so one check catches a
            // failed open, write or flush. A failure ends the run here, and the remaining days are
            // not built.
            if (!f.flush()) {
                std::fprintf(stderr, "minigolf-daily-course: cannot write %s\n", out.c_str());
                return 1;
            }
        }
    }
    return failed ? 1 : 0;
}
