/*
 * Records analytics sessions and events as JSON lines through EventLogFile. start_session stores
 * the settings, picks a key and opens the first session; until then log_event does nothing,
 * because an empty session_id_ means no session. app_left and app_returned measure the time away
 * and may open a further session with the same settings. The key check only sets a flag and
 * chooses a log message: events go to the file whatever its outcome.
 */
#include "engine/analytics/local_analytics.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace eng {

namespace {

int64_t wall_clock_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const char* level_name(AnalyticsLogLevel level) {
    switch (level) {
        case AnalyticsLogLevel::Error:
            return "error";
        case AnalyticsLogLevel::Warning:
            return "warning";
        case AnalyticsLogLevel::Info:
            return "info";
        case AnalyticsLogLevel::Debug:
            return "debug";
        case AnalyticsLogLevel::Verbose:
            return "verbose";
    }
    return "warning";
}

}  // namespace

// An empty `clock` is replaced by the wall clock here, so the other methods call clock_ without a
// check.
LocalAnalytics::LocalAnalytics(Log& log, const std::filesystem::path& data_dir, Clock clock,
                               size_t cap_bytes)
    : log_(log),
      data_dir_(data_dir),
      clock_(clock ? std::move(clock) : Clock(wall_clock_ms)),
      file_(data_dir / "analytics" / "events.jsonl", cap_bytes) {}

bool LocalAnalytics::valid_api_key(std::string_view key) {
    if (key.size() != 20) return false;
    for (char ch : key)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
    return true;
}

// Gives an empty string whenever the file yields no key, and start_session then falls back to its
// argument. Broken JSON and a key of the wrong type are warned about; a missing file, a document
// that is not an object and an absent "api_key" pass silently.
std::string LocalAnalytics::read_configured_key() {
    std::filesystem::path path = data_dir_ / "analytics.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    JsonProblem problem;
    if (!parse_json_text(ss.str(), doc, problem)) {
        log_.warning(path.string() + ": " + problem.what +
                     "; analytics events stay on this device");
        return {};
    }
    auto it = doc.is_object() ? doc.find("api_key") : doc.end();
    if (it == doc.end()) return {};
    if (!it->is_string()) {
        log_.warning(path.string() +
                     ": \"api_key\" is not a string; analytics events stay on this device");
        return {};
    }
    return it->get<std::string>();
}

void LocalAnalytics::start_session(const AnalyticsSessionConfig& config, std::string_view api_key) {
    if (session_open()) return;  // a scene entered again: the session goes on
    config_ = config;
    std::string key = read_configured_key();
    if (key.empty()) key = api_key;
    key_ok_ = valid_api_key(key);
    // The empty key is tested first: it fails the check as well, but counts as an ordinary set-up
    // and gets an info line rather than a warning.
    if (key.empty())
        log_.info(
            "analytics: no API key in analytics.json in the data folder; events stay on this "
            "device");
    else if (!key_ok_)
        log_.warning(
            "analytics: the API key is not 20 upper-case letters and digits; events stay on this "
            "device");
    new_session("start");
}

void LocalAnalytics::new_session(const char* reason) {
    ++sessions_;
    char id[40];
    // The id is the clock in hex and the session counter: the second session, opened at 255 ms, is
    // "ff-2". The counter keeps ids apart within one run when two sessions open in the same
    // millisecond. With 64-bit values the longest id is 37 characters, so it fits.
    std::snprintf(id, sizeof id, "%llx-%llu", static_cast<unsigned long long>(clock_()),
                  static_cast<unsigned long long>(sessions_));
    // Set before write, which stamps each line with session_id_.
    session_id_ = id;
    write("session_start",
          {{"reason", reason},
           {"logging", config_.logging_enabled ? "true" : "false"},
           {"log_level", level_name(config_.log_level)},
           {"crash_reporting", config_.crash_reporting ? "true" : "false"},
           {"background_sessions", config_.include_background_sessions ? "true" : "false"},
           {"continue_session_ms", std::to_string(config_.continue_session_ms)}});
}

void LocalAnalytics::log_event(std::string_view name, const AnalyticsParams& params) {
    if (!session_open()) return;
    write(name, params);
}

void LocalAnalytics::app_left() {
    // A second call before the return keeps the first time, so losing focus and then going to the
    // background counts as one absence.
    if (left_at_ < 0) left_at_ = clock_();
}

void LocalAnalytics::app_returned() {
    if (left_at_ < 0) return;
    int64_t away = clock_() - left_at_;
    left_at_ = -1;
    // With the default window, 10000 ms away continues the session and 10001 ms starts a new one.
    if (session_open() && away > config_.continue_session_ms) new_session("returned");
}

void LocalAnalytics::write(std::string_view event, const AnalyticsParams& params) {
    nlohmann::json line = {{"time_ms", clock_()},
                           {"session", session_id_},
                           {"event", std::string(event)},
                           {"params", params}};
    std::string error;
    // Invalid UTF-8 in a name or value is replaced, never thrown about.
    long dropped =
        file_.append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (dropped > 0) {
        // The gap is recorded as an event of its own, after the lines that survived the cut. The
        // result goes back into `dropped`, so a failure of this append reaches the check below
        // too.
        nlohmann::json note = {{"time_ms", clock_()},
                               {"session", session_id_},
                               {"event", "events_dropped"},
                               {"params", {{"count", std::to_string(dropped)}}}};
        dropped = file_.append(note.dump(), error);
    }
    if (dropped < 0 && !write_failed_) {
        write_failed_ = true;
        log_.warning("analytics: cannot write " + error);
    }
}

}  // namespace eng
