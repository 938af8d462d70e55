#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's line log. Every line goes to standard output (unless echo is off) and into an
// in-memory history that tests and the automation runner read back.
//
// Not a singleton: the engine world owns one and hands it out by reference. Not thread-safe;
// call it from the thread that owns it.
class Log {
public:
    // Called with each line (as stored in the history, prefix included, no '\n') after the line
    // has been recorded, so lines().back() is that line. Listeners run in the order they were
    // added. A listener may log, add listeners or remove any listener (itself included) while
    // it runs; a listener added during a call first hears the next line.
    using Listener = std::function<void(const std::string& line)>;

    // Plain game lines ("First Attempt"), printed exactly as given.
    void info(std::string_view line);
    // Printed and recorded as "warning: <line>" / "error: <line>".
    void warning(std::string_view line);
    void error(std::string_view line);

    // Totals since construction; clear_history() does not reset them, so a run can still tell
    // at exit that something went wrong earlier.
    size_t warning_count() const { return warning_count_; }
    size_t error_count() const { return error_count_; }

    // The lines recorded since construction or the last clear_history(), oldest first: every
    // one of them, or with a history limit the latest `limit` lines at least and about twice
    // that at most (older lines are dropped in one go, so recording stays O(1) amortised).
    const std::vector<std::string>& lines() const { return lines_; }
    void clear_history() { lines_.clear(); }
    // Bounds the history for a long session (a player's run logs without end); SIZE_MAX, the
    // default, keeps everything. Listeners hear every line whatever the limit.
    void set_history_limit(size_t limit) { history_limit_ = limit; }

    // Whether lines are printed to stdout (default on). History and listeners are unaffected.
    void set_echo(bool echo) { echo_ = echo; }
    // Pushes printed lines out of the stdio buffer.
    void flush();

    // Returns an id for remove_listener(); ids are never reused. Removing an unknown id is a no-op.
    int add_listener(Listener listener);
    void remove_listener(int id);

private:
    struct ListenerSlot {
        int id;
        // Shared so a listener that is removed, or whose slot moves because another one is added
        // while it runs, stays alive until its call returns. Null once removed mid-dispatch.
        std::shared_ptr<Listener> fn;
    };

    void record(std::string line);

    std::vector<std::string> lines_;
    std::vector<ListenerSlot> listeners_;
    size_t warning_count_ = 0;
    size_t error_count_ = 0;
    int next_listener_id_ = 1;
    int dispatch_depth_ = 0;
    size_t history_limit_ = SIZE_MAX;
    bool echo_ = true;
};

}  // namespace eng
