// The soak: every level in a row through the real menus, headless, for a stretch of real time
// (default 20 minutes), with hard and gentle shots. Exits non-zero when a ball failed to rest, a
// level hung, the game stopped, or resident memory grew by 10 KB a minute or more.
//
//     build/bench/soak/soak [--minutes N] [--seed S] [--max-rss-mb M] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/soak/soak_run.h"

namespace {

constexpr double kSlopeLimit = 10.0;  // KB of resident memory per real minute

bool parse_number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0 && out < 1e6;
}

int usage() {
    std::fputs("usage: soak [--minutes N] [--seed S] [--max-rss-mb M] [--quiet]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 20;
    double seed = 1;
    double max_rss_mb = 2048;
    bool progress = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quiet") {
            progress = false;
        } else if ((a == "--minutes" || a == "--seed" || a == "--max-rss-mb") && i + 1 < argc) {
            double& value = a == "--minutes" ? minutes : a == "--seed" ? seed : max_rss_mb;
            if (!parse_number(argv[++i], value)) return usage();
        } else {
            return usage();
        }
    }
    SoakRun::Result r = SoakRun().run(minutes, uint64_t(seed), long(max_rss_mb * 1024), progress);

    std::printf("soak: %.1f real minutes, %.1f game minutes, seed %.0f\n", r.real_minutes,
                r.game_minutes, seed);
    std::printf("levels played: %d (completed %d, failed %d)\n", r.levels, r.completed, r.failed);
    std::printf("shots: %ld\n", r.shots);
    std::printf("balls that failed to rest: %zu\n", r.lost_balls.size());
    for (const auto& b : r.lost_balls)
        std::printf("  level %d, shot %d (%s, power %.2f)\n", b.level, b.shot, b.shot_kind.c_str(),
                    b.power);
    std::printf("levels that hung: %zu\n", r.hangs.size());
    for (const auto& h : r.hangs) std::printf("  level %d: %s\n", h.level, h.reason.c_str());
    double slope = r.memory.slope_kb_per_minute();
    std::printf("VmRSS: start %ld KB, end %ld KB, slope %.1f KB/min over %zu samples\n",
                r.memory.first_kb(), r.memory.last_kb(), slope, r.memory.samples());
    if (r.game_minutes > 0)
        std::printf("  (%.1f KB per game minute; the log holds %zu lines, %zu KB of text)\n",
                    double(r.memory.last_kb() - r.memory.first_kb()) / r.game_minutes, r.log_lines,
                    r.log_bytes / 1024);
    if (!r.stopped.empty()) std::printf("stopped early: %s\n", r.stopped.c_str());

    bool ok = r.stopped.empty() && r.lost_balls.empty() && r.hangs.empty() && slope < kSlopeLimit;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
