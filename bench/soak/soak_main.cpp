// The soak: every level in a row through the real menus, headless, for a stretch of real time
// (default 20 minutes), with hard and gentle shots. Exits non-zero when a ball failed to rest, a
// level hung, the game stopped, or resident memory grew by 10 KB a minute or more after the
// warm-up (the first round of all 50 levels, which loads everything a course can show).
//
//     build/bench/soak/soak [--minutes N] [--seed S] [--level L] [--max-rss-mb M] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/soak/soak_run.h"

namespace {

constexpr double kSlopeLimit = 10.0;  // KB of resident memory per real minute

// A whole number or decimal within [min, max]; nothing else, no trailing text.
bool parse_number(const char* text, double min, double max, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= min && v <= max)) return false;
    out = v;
    return true;
}

int usage() {
    std::fputs(
        "usage: soak [--minutes N] [--seed S] [--level L] [--max-rss-mb M] [--quiet]\n"
        "  --minutes N     real minutes to play (default 20)\n"
        "  --seed S        the game's and the shots' seed, 0..2^32 (default 1)\n"
        "  --level L       the first level, 1..50 (default 1)\n"
        "  --max-rss-mb M  stop early once resident memory passes M MB (default 2048)\n"
        "  --quiet         no progress line each minute\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SoakRun::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        double value = 0;
        bool has_value = i + 1 < argc;
        if (a == "--quiet") {
            options.progress = false;
        } else if (a == "--minutes" && has_value && parse_number(argv[++i], 0.01, 1e5, value)) {
            options.minutes = value;
        } else if (a == "--seed" && has_value && parse_number(argv[++i], 0, 4294967296.0, value)) {
            options.seed = uint64_t(value);
        } else if (a == "--level" && has_value && parse_number(argv[++i], 1, 50, value) &&
                   value == int(value)) {
            options.first_level = int(value);
        } else if (a == "--max-rss-mb" && has_value && parse_number(argv[++i], 1, 1e6, value)) {
            options.max_rss_kb = long(value * 1024);
        } else {
            std::fprintf(stderr, "soak: bad argument '%s'\n", argv[i]);
            return usage();
        }
    }
    SoakRun::Result r = SoakRun().run(options);

    std::printf("soak: %.1f real minutes, %.1f game minutes, seed %llu, from level %d\n",
                r.real_minutes, r.game_minutes, (unsigned long long)options.seed,
                options.first_level);
    std::printf("levels played: %d (completed %d, failed %d)\n", r.levels, r.completed, r.failed);
    std::printf("shots: %ld\n", r.shots);
    std::printf("balls that failed to rest: %ld\n", r.lost_ball_count);
    for (const auto& b : r.lost_balls)
        std::printf("  level %d, shot %d (%s, power %.2f): %s\n", b.level, b.shot,
                    b.shot_kind.c_str(), b.power, b.where.c_str());
    if (r.lost_ball_count > long(r.lost_balls.size()))
        std::printf("  ... and %ld more\n", r.lost_ball_count - long(r.lost_balls.size()));
    std::printf("levels that hung: %ld\n", r.hang_count);
    for (const auto& h : r.hangs) std::printf("  level %d: %s\n", h.level, h.reason.c_str());
    if (r.hang_count > long(r.hangs.size()))
        std::printf("  ... and %ld more\n", r.hang_count - long(r.hangs.size()));
    double slope = r.memory.slope_kb_per_minute();
    double played = r.game_minutes - r.warm_up_game_minutes;
    if (r.memory.samples() == 0) {
        std::printf(
            "VmRSS: start %ld KB (splash), end %ld KB; no slope: the run ended within the "
            "warm-up (the first round of all 50 levels)\n",
            r.start_kb, MemoryTrend::resident_kb());
    } else {
        std::printf(
            "VmRSS: start %ld KB (splash), %ld KB after the warm-up (the first round of all 50 "
            "levels, %.1f game minutes), end %ld KB\n",
            r.start_kb, r.memory.first_kb(), r.warm_up_game_minutes, r.memory.last_kb());
        std::printf("  slope after the warm-up %.1f KB/min over %zu samples\n", slope,
                    r.memory.samples());
        if (played > 0)
            std::printf("  (%.1f KB per game minute; the log holds %zu lines, %zu KB of text)\n",
                        double(r.memory.last_kb() - r.memory.first_kb()) / played, r.log_lines,
                        r.log_bytes / 1024);
        if (r.heap.samples() > 0)
            std::printf(
                "heap in use: %ld KB after the warm-up, %ld KB at the end, slope %.1f KB/min\n",
                r.heap.first_kb(), r.heap.last_kb(), r.heap.slope_kb_per_minute());
    }
    if (!r.stopped.empty()) std::printf("stopped early: %s\n", r.stopped.c_str());

    bool ok =
        r.stopped.empty() && r.lost_ball_count == 0 && r.hang_count == 0 && slope < kSlopeLimit;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
