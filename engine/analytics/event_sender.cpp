/*
 * Runs a SenderWorker on a thread of its own, and reads and writes the marker file that remembers
 * the highest seq sent. The sender and its thread share ownership of the worker, so either may
 * outlive the other. The marker functions are static and use no sender state. A marker that cannot
 * be used reads as 0, which leads to lines being sent again, not lost.
 */
#include "engine/analytics/event_sender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/analytics/event_log_file.h"
#include "engine/core/json_text.h"
#include "engine/core/regular_file.h"

namespace eng {

EventSender::EventSender(std::filesystem::path events, std::filesystem::path marker,
                         std::string url, std::string api_key, SenderOptions options)
    : worker_(std::make_shared<SenderWorker>(std::move(events), std::move(marker), std::move(url),
                                             std::move(api_key), options)) {
    // The thread holds the worker too: let go, it keeps what it works on.
    thread_ = std::thread([worker = worker_] { worker->run(); });
}

// Stop has to be asked for before the wait, or the worker would have no reason to finish. A
// std::thread destroyed while still joinable ends the program, so each path joins or detaches; the
// join comes only after the worker has reported its end.
EventSender::~EventSender() {
    worker_->stop();
    const auto limit = std::chrono::milliseconds(worker_->final_flush_ms() + kStopSlackMs);
    if (worker_->wait_finished(limit))
        thread_.join();
    else
        thread_.detach();
}

uint64_t EventSender::read_marker(const std::filesystem::path& marker, std::string& error) {
    std::string text, why;
    switch (read_regular_file(marker, file_caps::kSentMarker, text, why)) {
        case FileRead::Done:
            break;
        // No marker is the normal state before the first send, so `error` stays untouched.
        case FileRead::Missing:
            return 0;
        default:
            error = marker.string() + ": " + why;
            return 0;
    }
    nlohmann::json doc;
    JsonProblem problem;
    if (!parse_json_text(text, doc, problem)) {
        error = marker.string() + ": not valid JSON (" + problem.where() + ")";
        return 0;
    }
    auto it = doc.is_object() ? doc.find("seq") : doc.end();
    // Negative numbers, fractions and strings are refused here, as is JSON that is not an object.
    if (it == doc.end() || !it->is_number_unsigned()) {
        error = marker.string() + ": no \"seq\" number in it";
        return 0;
    }
    const uint64_t seq = it->get<uint64_t>();
    if (seq >= kSeqLimit) {
        // The next number would leave the range (or wrap): every line would seem sent.
        error = marker.string() + ": \"seq\" " + std::to_string(seq) +
                " is beyond the range of sequence numbers (below 2^53); it starts again from 0";
        return 0;
    }
    return seq;
}

// The new text is synced to disk under the temporary name before the rename, so a crash leaves
// either the old marker or the new one, not half of one.
bool EventSender::write_marker_file(const std::filesystem::path& marker, uint64_t seq,
                                    std::string& error) {
    std::filesystem::path tmp = marker;
    tmp += ".tmp";
    const std::string text = "{\"seq\":" + std::to_string(seq) + "}\n";
    // Made new: whatever stood at the name (a link, a pipe) is not written through.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write_all(fd, text) && ::fsync(fd) == 0;
    // Kept at once, because close() may change errno before the message is built.
    int saved = errno;
    if (fd >= 0) ::close(fd);
    if (ok && ::rename(tmp.c_str(), marker.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    // The marker itself has not been touched on any failing path, so the earlier seq still stands.
    if (!ok) {
        ::unlink(tmp.c_str());
        error = marker.string() + ": " + std::strerror(saved);
    }
    return ok;
}

}  // namespace eng
