#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/analytics/analytics_sdk.h"
#include "engine/analytics/event_log_file.h"
#include "engine/analytics/event_sender.h"
#include "engine/analytics/folder_lock.h"

namespace eng {

class Log;

// Our analytics SDK: every session start and event, with its time and session id, is one JSON
// object a line in analytics/events.jsonl in the data folder, written as it happens.
//
// Each line has a "seq" number, one more than the line before, continued across runs; a
// collector uses it to tell the lines apart, and the sender to know what has gone out. Numbers
// stay below 2^53 (kSeqLimit): a sent marker beyond is reset, and numbering at the end of the
// range starts again from 1 with the old lines kept aside, unsent. One process at a time writes
// a data folder's events: analytics/events.lock holds the owner's pid under the kernel's lock,
// and a second game on the folder records nothing, with a warning naming the first (keeping its
// numbers apart instead would need a second marker and a collector that tells writers apart).
// A torn line (a write cut off by a kill in an older build, or by another writer) is skipped
// with one warning at the session's start, the rest kept. An events file that is no regular
// file or cannot be read is left as it is, and nothing is recorded.
//
// The API key comes from analytics.json in the data folder ({"api_key": "..."}); the game's
// start_session argument is used when that file names none. A key that is not 20 upper-case
// letters and digits logs one warning and keeps events on this device. The key itself is never
// logged and never written to the events file.
//
// When analytics.json also names a collector ({"collector": "https://..."}) and the key passed,
// an EventSender sends the file's lines there from a thread of its own (analytics/sent.json
// records how far it got). Its news reaches the log from frame_begin.
//
// Continue-session window: when the app returns within the configured time of leaving, the
// session goes on; later, a new session starts (a "session_start" line with a new id).
class LocalAnalytics : public AnalyticsSdk {
public:
    using Clock = std::function<int64_t()>;  // milliseconds; the wall clock by default

    LocalAnalytics(Log& log, const std::filesystem::path& data_dir, Clock clock = {},
                   size_t cap_bytes = EventLogFile::kDefaultCap);

    void start_session(const AnalyticsSessionConfig& config, std::string_view api_key) override;
    void log_event(std::string_view name, const AnalyticsParams& params) override;
    void app_left() override;
    void app_returned() override;
    void frame_begin(World&) override { pass_on_news(); }

    // How a sender started by start_session paces itself (tests make it quick).
    void set_sender_options(const SenderOptions& options) { sender_options_ = options; }
    // Logs what the sender had to say since the last call.
    void pass_on_news();
    // Events also go to a collector.
    bool sending() const { return sender_ != nullptr; }

    bool session_open() const { return !session_id_.empty(); }
    const std::string& session_id() const { return session_id_; }
    // The key passed the check (what a collector would be told); false keeps events local.
    bool key_accepted() const { return key_ok_; }
    const std::filesystem::path& events_path() const { return file_.path(); }
    std::filesystem::path sent_marker_path() const;

    // 20 characters, each an upper-case letter or a digit.
    static bool valid_api_key(std::string_view key);

private:
    void new_session(const char* reason);
    void write(std::string_view event, const AnalyticsParams& params);
    struct Configured {
        std::string api_key;
        std::string collector;
        bool unusable = false;  // the file is there but could not be used, and a warning said so
    };
    Configured read_configuration();
    void start_sender(const std::string& collector, const std::string& key);
    // Takes the folder's lock; false (with a warning) when another process holds it.
    bool take_folder();
    // The seq of the first line this run writes; 0 (with a warning) when none can be written.
    uint64_t first_seq();

    Log& log_;
    std::filesystem::path data_dir_;
    Clock clock_;
    EventLogFile file_;
    AnalyticsSessionConfig config_;
    std::string session_id_;
    uint64_t sessions_ = 0;
    int64_t left_at_ = -1;  // when the app left the screen; -1 while on it
    bool key_ok_ = false;
    bool write_failed_ = false;  // only the first failure is logged
    bool recording_ = false;     // this process writes the folder's events
    uint64_t next_seq_ = 0;      // 0 until the file and the marker have been read
    FolderLock lock_;
    SenderOptions sender_options_;
    std::unique_ptr<EventSender> sender_;  // last: stopped before the rest goes
};

}  // namespace eng
