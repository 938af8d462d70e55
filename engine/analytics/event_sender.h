#pragma once
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/http_post.h"
#include "engine/core/regular_file.h"

namespace eng {

// How the sender paces itself. The defaults suit a player's game; tests shorten them.
struct SenderOptions {
    int linger_ms = 2000;       // after an event, wait this long for more to share its batch
    int first_retry_ms = 1000;  // after a failed batch; doubled after each failure in a row
    int max_retry_ms = 60000;
    long connect_timeout_ms = 5000;
    long request_timeout_ms = 10000;
    int final_flush_ms = 1000;  // what shutting down may spend on the last batches
    size_t max_batch_events = 100;
    size_t max_batch_bytes = 256 * 1024;
    size_t events_cap_bytes = 1024 * 1024;  // the events file's cap (EventLogFile)
};

// Sends the lines of an events file to a collector over HTTP, in batches, from a thread of its
// own. Each line carries a "seq" number that grows through the file's life; the highest one a
// collector took (a 2xx answer) is kept in a marker file beside the events, rewritten beside
// itself and renamed over, so after a restart exactly the lines past it are sent. A failed
// batch is sent again after a back-off; nothing is lost while the collector cannot be reached.
// The events file may be rewritten under the sender (its oldest half dropped past the cap):
// seq numbers, not byte offsets, tell what has gone out.
//
// The API key travels in the "X-Api-Key" header only. The sender never logs: what the player's
// log should hear (never the key or the address) waits in take_news() for the main thread.
class EventSender {
public:
    EventSender(std::filesystem::path events, std::filesystem::path marker, std::string url,
                std::string api_key, SenderOptions options = {});
    // Stops the thread: a transfer under way gets at most final_flush_ms more, and unsent lines
    // get one last try in that time unless the collector was failing. Returns within
    // final_flush_ms and one second (the longest libcurl goes between the checks it lets us make
    // during a transfer), whatever the collector or the events file does: 2 s with the defaults.
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // A line was added to the events file.
    void notify();
    struct News {
        bool warning;
        std::string line;
    };
    // Log lines for the main thread, oldest first; handing them over clears them.
    std::vector<News> take_news();
    // The highest seq a collector took (from the marker at start).
    uint64_t sent_seq() const;

    // The seq in a marker file: 0 when there is none; `error` says what is wrong with a marker
    // that cannot be read or holds a seq at or past kSeqLimit (its lines are then all sent
    // again, rather than lost or, past the range, never sent).
    static uint64_t read_marker(const std::filesystem::path& marker, std::string& error);
    // Writes `seq` to a marker file (beside it, then renamed over); false with `error` on failure.
    static bool write_marker_file(const std::filesystem::path& marker, uint64_t seq,
                                  std::string& error);

private:
    struct Batch {
        std::string body;
        uint64_t last_seq = 0;
        size_t events = 0;
        off_t end = 0;  // where the next read starts once this batch is taken
    };
    enum class Outcome { AllSent, Failed, Stopped };

    void run();
    Outcome send_pending(bool final_round);
    bool read_batch(Batch& batch);
    bool open_events();
    bool write_marker(uint64_t seq);
    void tell(std::string line, bool warning = true);
    bool past_final_deadline() const;
    // Asked to stop, and not in the last round (or past its time).
    bool stopping() const;

    std::filesystem::path events_;
    std::filesystem::path marker_;
    std::string url_;
    std::string api_key_;
    SenderOptions options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = true;  // the file may hold lines not sent yet (it does at start)
    bool stop_ = false;
    std::chrono::steady_clock::time_point stop_at_;
    uint64_t sent_ = 0;
    std::vector<News> news_;

    // The sender thread's own. The events file stays open between batches: while it is held,
    // a file that replaces it cannot come back under the same inode number.
    HttpPost http_;
    RegularFile events_file_;
    size_t events_cap_;
    off_t offset_ = 0;  // lines before it are known to be sent or unsendable
    bool final_round_ = false;
    bool refused_ = false;  // the events file is no regular file; said once
    bool failing_ = false;
    bool marker_failed_ = false;

    std::thread thread_;
};

}  // namespace eng
