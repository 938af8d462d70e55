/*
 * Drives the soak loop: opens the first level through the menu, then plays a level, counts its
 * outcome and takes the route to the next one until the time is up or a stop reason is set. One
 * session is shared by the player and the route, so both act on the same running game. A non-empty
 * `stopped` ends the loop, and the first reason set is the one kept. The session's clocks, trends
 * and log totals are copied into the result at the end.
 */
#include "bench/soak/soak_run.h"

#include <cstdio>

#include "bench/soak/menu_route.h"
#include "bench/soak/shot_planner.h"
#include "bench/soak/soak_session.h"
#include "engine/scene/world.h"
#include "gameplay/ui_manager.h"

namespace {

constexpr int kLevels = 50;

// Wraps within 1..50: 7 gives 8, and 50 gives 50 % 50 + 1 = 1.
int after(int level) {
    return level % kLevels + 1;
}

}  // namespace

void SoakRun::Result::record_hang(int level, const std::string& reason) {
    // The count goes up on every call, kept or not, and is compared before the increment, so calls
    // 1 to 20 are stored and the 21st is only counted.
    if (size_t(hang_count++) < kKept) hangs.push_back({level, reason});
}

SoakRun::Result SoakRun::run(const Options& options) {
    Result r;
    // Room for the kept records is taken before any memory sample, so the vectors do not
    // reallocate while the trend is measured.
    r.lost_balls.reserve(kKept);
    r.hangs.reserve(kKept);
    SoakSession session(options.seed);
    ShotPlanner planner(options.seed);
    LevelPlayer player(session, planner);
    MenuRoute route(session);
    if (!session.start()) r.stopped = "the game did not start (content error)";

    int level = options.first_level;
    bool loading = r.stopped.empty() && route.open_level(level);
    if (r.stopped.empty() && !loading)
        r.stopped = "the first level could not be opened: " + route.reason();
    double next_report = 1.0;
    // The time is checked only between levels, so a run ends after its last level and may go past
    // `minutes`.
    while (r.stopped.empty() && session.real_minutes() < options.minutes) {
        LevelPlayer::Outcome out = player.play(level);
        // `levels` still excludes the level just played, so this holds once, after the fiftieth.
        // Since `after` cycles through all the numbers, those fifty plays cover each level once
        // whatever the first level was.
        if (r.levels + 1 == kLevels) session.end_warm_up();
        ++r.levels;
        r.shots += out.shots;
        int next = after(level);
        bool on = false;
        switch (out.end) {
            case LevelPlayer::End::Completed:
                ++r.completed;
                on =
                    level < kLevels ? route.next_level() : route.via_menu("Button_Menu_Done", next);
                break;
            case LevelPlayer::End::Failed:
                ++r.failed;
                on = route.via_menu("Button_Menu_Failed", next);
                break;
            case LevelPlayer::End::BallLost:
                if (size_t(r.lost_ball_count++) < kKept) r.lost_balls.push_back(out.lost);
                on = route.abandon(next);
                break;
            case LevelPlayer::End::Hung:
                r.record_hang(level, out.reason);
                break;
        }
        // A route that fails after a finished level or a lost ball counts as a hang of that level.
        // A hung level has already recorded itself above and is left out here, so no level adds
        // two hangs.
        if (!on && out.end != LevelPlayer::End::Hung) r.record_hang(level, route.reason());
        if (!on) {
            // The player's way out (pause, menu) first; the panel's operation when even that
            // is not on screen. Both go through the loading controller, which must know the
            // menu is coming, or it holds the course's tap screen over it.
            if (!route.abandon(next)) {
                if (auto* ui = session.world().find_first_component<UI_Manager>())
                    ui->On_Click_Main_Menu();
                if (!route.open_level(next))
                    r.stopped = "the menu did not come back after a hang: " + route.reason();
            }
        }
        if (session.broken() && r.stopped.empty()) r.stopped = "a content error stopped the game";
        level = next;
        if (long kb = MemoryTrend::resident_kb(); kb > options.max_rss_kb && r.stopped.empty())
            r.stopped =
                "resident memory passed " + std::to_string(options.max_rss_kb / 1024) + " MB";
        if (options.progress && session.real_minutes() >= next_report) {
            std::fprintf(
                stderr,
                "soak: %.0f min, %d levels, %ld shots, %ld lost balls, %ld hangs, VmRSS %ld KB\n",
                session.real_minutes(), r.levels, r.shots, r.lost_ball_count, r.hang_count,
                MemoryTrend::resident_kb());
            next_report += 1.0;
        }
    }
    for (const std::string& line : session.log().lines()) r.log_bytes += line.size();
    r.log_lines = session.log().lines().size();
    r.start_kb = session.start_kb();
    r.memory = session.memory();
    r.heap = session.heap();
    // Frames times seconds per frame, over 60: 3600 frames make one game minute. It stays 0 when
    // the run ends within the warm-up.
    r.warm_up_game_minutes = double(session.warm_up_frames()) * SoakSession::kFrameTime / 60.0;
    r.real_minutes = session.real_minutes();
    r.game_minutes = double(session.world().time().frame_count) * SoakSession::kFrameTime / 60.0;
    return r;
}
