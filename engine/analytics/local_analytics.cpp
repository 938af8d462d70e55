/*
 * Turns sessions and events into numbered JSON lines appended to one file in the data folder, and
 * starts a sender for them when a collector is configured. start_session does the set-up in order:
 * configuration, key, folder lock, first sequence number, sender, and then the opening line. After
 * that, log_event and app_returned lead into write, which does nothing unless recording_ is set.
 * next_seq_ joins the two halves: set-up leaves it at 0 when nothing can be recorded, and write
 * moves it on with each line that went in.
 */
#include "engine/analytics/local_analytics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/analytics/http_post.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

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
    // Reached only by a value outside the enumerators, which is then reported as "warning".
    return "warning";
}

}  // namespace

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

// A missing file, or JSON that is not an object, gives empty fields with unusable false, so the
// caller's key is used and no collector is set. The other failures log a warning and set unusable,
// which stops start_session from adding its own message about a missing key. In all these cases
// the collector stays empty, so no sender starts even if the caller's key is valid.
LocalAnalytics::Configured LocalAnalytics::read_configuration() {
    Configured out;
    std::filesystem::path path = data_dir_ / "analytics.json";
    std::string text, why;
    switch (read_regular_file(path, file_caps::kAnalyticsConfig, text, why)) {
        case FileRead::Done:
            break;
        case FileRead::Missing:
            return out;
        case FileRead::Unreadable:
            log_.warning(path.string() + ": " + why + "; analytics events stay on this device");
            out.unusable = true;
            return out;
        default:
            log_.warning(path.string() + " is " + why + "; analytics events stay on this device");
            out.unusable = true;
            return out;
    }
    nlohmann::json doc;
    JsonProblem problem;
    // It holds the API key: where the fault is, never the text around it.
    if (!parse_json_text(text, doc, problem)) {
        log_.warning(path.string() + ": not valid JSON (" + problem.where() +
                     "); analytics events stay on this device");
        out.unusable = true;
        return out;
    }
    if (!doc.is_object()) return out;
    // An absent field is fine and leaves value empty; only a field of the wrong type returns
    // false.
    auto text_field = [&](const char* name, std::string& value) {
        auto it = doc.find(name);
        if (it == doc.end()) return true;
        if (!it->is_string()) {
            log_.warning(path.string() + ": \"" + name +
                         "\" is not a string; analytics events stay on this device");
            return false;
        }
        value = it->get<std::string>();
        return true;
    };
    if (!text_field("api_key", out.api_key) || !text_field("collector", out.collector)) {
        // Both fields are dropped together: a good api_key beside a collector that is not a string
        // is not used either.
        out = {};
        out.unusable = true;
    }
    return out;
}

std::filesystem::path LocalAnalytics::sent_marker_path() const {
    return file_.path().parent_path() / "sent.json";
}

// lock_ is a member, so the lock taken here is held for as long as this object lives, across all
// its sessions.
bool LocalAnalytics::take_folder() {
    pid_t owner = 0;
    std::string error;
    switch (lock_.take(file_.path().parent_path() / "events.lock", owner, error)) {
        case FolderLock::Result::Taken:
            return true;
        case FolderLock::Result::HeldByOther:
            log_.warning("analytics: another game" +
                         (owner > 0 ? " (pid " + std::to_string(owner) + ")" : std::string()) +
                         " records events in " + data_dir_.string() +
                         "; this one records none, so that no number is given twice");
            return false;
        case FolderLock::Result::Failed:
            break;
    }
    log_.warning("analytics: cannot write " + error + "; events are not recorded");
    return false;
}

uint64_t LocalAnalytics::first_seq() {
    const EventLogFile::Scan scan = file_.scan();
    if (!scan.error.empty()) {
        // An error that starts with "cannot" already reads as a sentence after the path; the
        // others describe the file and need the "is".
        log_.warning("analytics: " + file_.path().string() + " " +
                     (scan.error.rfind("cannot", 0) == 0 ? scan.error : "is " + scan.error) +
                     "; it is left as it is and events are not recorded");
        return 0;
    }
    if (scan.oversized)
        log_.warning("analytics: " + file_.path().string() + " is larger than twice its cap of " +
                     size_words(file_.cap()) + "; only its newest lines are read and kept");
    else if (scan.torn > 0)
        log_.warning("analytics: " + file_.path().string() + ": skipped " +
                     std::to_string(scan.torn) + " torn or foreign line(s), the first at line " +
                     std::to_string(scan.first_torn_line) + "; the other lines are kept");
    // Numbers go on from the last line written, or from the last one a collector took if the
    // file has since gone, so no two lines a collector sees share one. The sender says what is
    // wrong with a marker it cannot use.
    std::string marker_error;
    // With 40 as the last number in the file and 57 in the marker, the next line gets 58. Going on
    // from 41 would lose events, because the sender passes over every number up to the marker's.
    const uint64_t last =
        std::max(scan.last_seq, EventSender::read_marker(sent_marker_path(), marker_error));
    if (last + 1 < kSeqLimit) return last + 1;
    // Only a hand-edited file gets here (2^53 events would take millennia): the numbers start
    // again from 1, with the old lines kept aside, unsent, so none is taken for one sent.
    // The first free name: an older restart's lines are not replaced.
    std::filesystem::path aside;
    // symlink_status looks at the name itself, so even a dangling link counts as taken. The names
    // tried are events.jsonl.old, then events.jsonl.old-2, events.jsonl.old-3 and so on.
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        aside = file_.path();
        aside += n == 1 ? std::string(".old") : ".old-" + std::to_string(n);
        if (std::filesystem::symlink_status(aside, ec).type() ==
            std::filesystem::file_type::not_found)
            break;
    }
    std::filesystem::rename(file_.path(), aside, ec);
    if (ec == std::errc::no_such_file_or_directory) ec.clear();  // only the marker was there
    std::string error;
    // The marker goes back to 0 only once the old lines are out of the way. With a marker of 0 and
    // the old file still in place, those lines would count as unsent.
    if (ec || !EventSender::write_marker_file(sent_marker_path(), 0, error)) {
        log_.warning(
            "analytics: sequence numbers are at the end of their range, and starting "
            "them again failed (" +
            (ec ? ec.message() : error) + "); events are not recorded");
        return 0;
    }
    log_.warning(
        "analytics: sequence numbers were at the end of their range; they start again "
        "from 1, and the events so far are kept unsent in " +
        aside.string());
    return 1;
}

void LocalAnalytics::start_sender(const std::string& collector, const std::string& key) {
    // Silent on purpose: having no collector is a normal set-up, and start_session has already
    // logged why the key was not accepted.
    if (collector.empty() || !key_ok_) return;
    if (!HttpPost::supported_address(collector)) {
        log_.warning(
            "analytics: the collector address in analytics.json is not http:// or https://; "
            "events stay on this device");
        return;
    }
    if (!HttpPost::available()) {
        log_.warning("analytics: this build cannot reach a collector; events stay on this device");
        return;
    }
    SenderOptions options = sender_options_;
    // The sender uses the cap to limit how far back from the end of a large file it reads, so it
    // must be the cap this file is written with.
    options.events_cap_bytes = file_.cap();
    sender_ =
        std::make_unique<EventSender>(file_.path(), sent_marker_path(), collector, key, options);
}

void LocalAnalytics::pass_on_news() {
    if (!sender_) return;
    for (const EventSender::News& news : sender_->take_news()) {
        if (news.warning)
            log_.warning(news.line);
        else
            log_.info(news.line);
    }
}

void LocalAnalytics::start_session(const AnalyticsSessionConfig& config, std::string_view api_key) {
    if (session_open()) return;  // a scene entered again: the session goes on
    config_ = config;
    Configured configured = read_configuration();
    // A key in the file wins even when it is malformed; the caller's key is a fallback for an
    // empty one, not for a bad one.
    std::string key = configured.api_key.empty() ? std::string(api_key) : configured.api_key;
    key_ok_ = valid_api_key(key);
    if (key.empty()) {
        if (!configured.unusable)
            log_.info(
                "analytics: no API key in analytics.json in the data folder; events stay on this "
                "device");
    } else if (!key_ok_) {
        log_.warning(
            "analytics: the API key is not 20 upper-case letters and digits; events stay on this "
            "device");
    }
    // One writer to a folder's events; without the lock, or with a file that cannot be read,
    // the session runs and records nothing.
    next_seq_ = take_folder() ? first_seq() : 0;
    recording_ = next_seq_ > 0;
    // Started before new_session, so that the notify in write already reaches the sender for the
    // session_start line.
    if (recording_) start_sender(configured.collector, key);
    // Also called when nothing is recorded: it sets the session id, which is what makes
    // session_open true, and write then returns at once.
    new_session("start");
}

void LocalAnalytics::new_session(const char* reason) {
    ++sessions_;
    // The id is the clock in hexadecimal, a dash and this object's session count: a first session
    // at 255 ms is "ff-1". The count keeps apart two sessions begun in the same millisecond. The
    // longest result is 16 + 1 + 20 characters and the terminator, 38 bytes.
    char id[40];
    std::snprintf(id, sizeof id, "%llx-%llu", static_cast<unsigned long long>(clock_()),
                  static_cast<unsigned long long>(sessions_));
    // Set before write, which copies it into the line.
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
    // Events logged before start_session are dropped, not queued.
    if (!session_open()) return;
    write(name, params);
}

void LocalAnalytics::app_left() {
    // A second call without a return in between keeps the first time, so the whole absence is
    // measured.
    if (left_at_ < 0) left_at_ = clock_();
}

void LocalAnalytics::app_returned() {
    if (left_at_ < 0) return;
    int64_t away = clock_() - left_at_;
    left_at_ = -1;
    // The window includes its limit: with continue_session_ms at 5000, an absence of 5000 ms goes
    // on with the session and 5001 ms starts a new one. If the clock was set back meanwhile, away
    // can be negative, and the session goes on. A new session here keeps the lock, the sender and
    // the numbering.
    if (session_open() && away > config_.continue_session_ms) new_session("returned");
}

void LocalAnalytics::write(std::string_view event, const AnalyticsParams& params) {
    if (!recording_) return;
    if (next_seq_ >= kSeqLimit) {
        // Clearing recording_ makes later calls return at the top, so this warning is logged once;
        // the session itself stays open.
        recording_ = false;
        log_.warning(
            "analytics: sequence numbers reached the end of their range; events are "
            "not recorded until the next start");
        return;
    }
    // dump with an indent of -1 puts the object on a single line and escapes line breaks inside
    // strings, so one event stays one line of the file.
    nlohmann::json line = {{"time_ms", clock_()},
                           {"seq", next_seq_},
                           {"session", session_id_},
                           {"event", std::string(event)},
                           {"params", params}};
    std::string error;
    // Invalid UTF-8 in a name or value is replaced, never thrown about.
    long dropped =
        file_.append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (dropped >= 0) ++next_seq_;  // a line that did not go in leaves its number for the next
    // The note about dropped events is a line of its own with its own number. If next_seq_ is 12
    // and append reports 3 dropped, the event keeps 12, the note gets 13 and the next event 14.
    if (dropped > 0) {
        nlohmann::json note = {{"time_ms", clock_()},
                               {"seq", next_seq_},
                               {"session", session_id_},
                               {"event", "events_dropped"},
                               {"params", {{"count", std::to_string(dropped)}}}};
        // Reusing dropped lets a failure to write the note reach the same warning below as a
        // failure to write the event.
        dropped = file_.append(note.dump(), error);
        if (dropped >= 0) ++next_seq_;
    }
    if (sender_) sender_->notify();
    // A nearly full disk takes short lines and refuses long ones: said once a run either way.
    if ((dropped < 0 || !error.empty()) && !write_failed_) {
        write_failed_ = true;
        log_.warning("analytics: cannot write " + error);
    }
}

}  // namespace eng
