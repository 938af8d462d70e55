#pragma once
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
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

// A line for the player's log from the sending thread.
struct SenderNews {
    bool warning;
    std::string line;
};

// The sending thread's half of EventSender (see there): everything the thread touches lives
// here, held by the thread itself as well as by the sender, so that a thread libcurl holds past
// the sender's limit (a name that does not resolve, say) can be let go and end on its own.
class SenderWorker {
public:
    SenderWorker(std::filesystem::path events, std::filesystem::path marker, std::string url,
                 std::string api_key, SenderOptions options);
    SenderWorker(const SenderWorker&) = delete;
    SenderWorker& operator=(const SenderWorker&) = delete;

    // The thread's body: returns once asked to stop (after the last round).
    void run();
    // Asks run() to end: the last round gets final_flush_ms from now.
    void stop();
    // Waits until run() has returned, at most `limit`; false when it has not.
    bool wait_finished(std::chrono::milliseconds limit);
    int final_flush_ms() const { return options_.final_flush_ms; }
    // A line was added to the events file.
    void notify();
    using News = SenderNews;
    // Log lines for the main thread, oldest first; handing them over clears them.
    std::vector<News> take_news();
    // The highest seq a collector took (from the marker at start).
    uint64_t sent_seq() const;

private:
    struct Batch {
        std::string body;
        uint64_t last_seq = 0;
        size_t events = 0;
        off_t end = 0;  // where the next read starts once this batch is taken
    };
    enum class Outcome { AllSent, Failed, Stopped };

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
    bool finished_ = false;  // run() has returned
    std::condition_variable done_;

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
};

}  // namespace eng
