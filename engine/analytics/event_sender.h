#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/sender_worker.h"

namespace eng {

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
    // final_flush_ms and 1.5 s whatever the collector or the events file does: 2.5 s with the
    // defaults. libcurl lets the thread check the time at least once a second during a transfer,
    // so it ends in that time; where libcurl holds it longer (waiting for a name to resolve),
    // the thread is let go and ends on its own, and the sender does not wait for it.
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // A line was added to the events file.
    void notify() { worker_->notify(); }
    using News = SenderNews;
    // Log lines for the main thread, oldest first; handing them over clears them.
    std::vector<News> take_news() { return worker_->take_news(); }
    // The highest seq a collector took (from the marker at start).
    uint64_t sent_seq() const { return worker_->sent_seq(); }

    // How long past final_flush_ms the destructor waits for the thread.
    static constexpr int kStopSlackMs = 1500;

    // The seq in a marker file: 0 when there is none; `error` says what is wrong with a marker
    // that cannot be read or holds a seq at or past kSeqLimit (its lines are then all sent
    // again, rather than lost or, past the range, never sent).
    static uint64_t read_marker(const std::filesystem::path& marker, std::string& error);
    // Writes `seq` to a marker file (beside it, then renamed over); false with `error` on failure.
    static bool write_marker_file(const std::filesystem::path& marker, uint64_t seq,
                                  std::string& error);

private:
    std::shared_ptr<SenderWorker> worker_;
    std::thread thread_;
};

}  // namespace eng
