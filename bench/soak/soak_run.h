#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bench/soak/level_player.h"
#include "bench/soak/memory_trend.h"

// Every level in a row, 1 to 50 and round again, through the menus, for a stretch of real time.
// A completed level goes on by the panel's next button (the last one back through the menu); a
// failed one, or one whose ball was lost, back through the main menu to the next level. A level
// that hangs is left through the pause panel (or, when that is not on screen, the level's own
// main-menu operation), and the run goes on with the next level.
class SoakRun {
public:
    struct Hang {
        int level = 0;
        std::string reason;
    };

    struct Result {
        int levels = 0;  // played to a panel, a lost ball or a hang
        int completed = 0;
        int failed = 0;
        long shots = 0;
        // The first kKept of each, in order; the counts hold them all. Capped so the soak's own
        // records do not grow the memory it measures.
        long lost_ball_count = 0;
        long hang_count = 0;
        std::vector<LevelPlayer::LostBall> lost_balls;
        std::vector<Hang> hangs;
        // Resident memory at the splash, and its trend from the end of the warm-up (the first
        // round: every level played once, so each course's first load and pieces are in) on.
        long start_kb = -1;
        MemoryTrend memory;
        MemoryTrend heap;  // in live allocations, sampled with the resident size
        double warm_up_game_minutes = 0;
        double real_minutes = 0;
        double game_minutes = 0;
        size_t log_lines = 0;  // the log's in-memory history at the end, and its text
        size_t log_bytes = 0;
        std::string stopped;  // why the run ended early, empty when it ran its time

        void record_hang(int level, const std::string& reason);
    };

    static constexpr size_t kKept = 20;

    struct Options {
        double minutes = 20;  // of real time
        uint64_t seed = 1;    // the game's and the shots'
        int first_level = 1;
        // Stops early past this, so a leak cannot take a shared machine's memory.
        long max_rss_kb = 2048 * 1024;
        bool progress = true;  // a line a minute to stderr
    };

    Result run(const Options& options);
};
