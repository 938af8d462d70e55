#include "engine/analytics/sender_worker.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/analytics/event_log_file.h"
#include "engine/analytics/event_sender.h"
#include "engine/core/json_text.h"
#include "engine/core/regular_file.h"

namespace eng {

namespace {

using Ms = std::chrono::milliseconds;

// A batch reads the events file in pieces this large, looking at the clock between them.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

SenderWorker::SenderWorker(std::filesystem::path events, std::filesystem::path marker,
                           std::string url, std::string api_key, SenderOptions options)
    : events_(std::move(events)),
      marker_(std::move(marker)),
      url_(std::move(url)),
      api_key_(std::move(api_key)),
      options_(options),
      events_cap_(options.events_cap_bytes) {
    std::string error;
    sent_ = EventSender::read_marker(marker_, error);
    if (!error.empty()) tell("analytics: " + error + "; its events are all sent again");
}

void SenderWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        stop_at_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
}

bool SenderWorker::wait_finished(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return done_.wait_for(lock, limit, [this] { return finished_; });
}

void SenderWorker::notify() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

std::vector<SenderWorker::News> SenderWorker::take_news() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(news_, {});
}

uint64_t SenderWorker::sent_seq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

void SenderWorker::tell(std::string line, bool warning) {
    std::lock_guard<std::mutex> lock(mutex_);
    news_.push_back({warning, std::move(line)});
}

bool SenderWorker::stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_ && (!final_round_ ||
                     std::chrono::steady_clock::now() >= stop_at_ + Ms(options_.final_flush_ms));
}

bool SenderWorker::past_final_deadline() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_ && std::chrono::steady_clock::now() >= stop_at_ + Ms(options_.final_flush_ms);
}

bool SenderWorker::write_marker(uint64_t seq) {
    std::string error;
    const bool ok = EventSender::write_marker_file(marker_, seq, error);
    if (!ok && !marker_failed_) {
        marker_failed_ = true;
        tell("analytics: cannot write " + error +
             "; events the collector took may be sent again after a restart");
    }
    return ok;
}

void SenderWorker::run() {
    // A collector that hangs up mid-request must not end the game: a write to its socket then
    // fails with EPIPE on this thread instead of raising the signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    int retry_ms = options_.first_retry_ms;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (!pending_) {
            wake_.wait(lock, [this] { return stop_ || pending_; });
            continue;
        }
        if (!failing_ && options_.linger_ms > 0)
            wake_.wait_for(lock, Ms(options_.linger_ms), [this] { return stop_; });
        if (stop_) break;
        pending_ = false;
        lock.unlock();
        const Outcome outcome = send_pending(false);
        lock.lock();
        if (outcome == Outcome::Failed) {
            pending_ = true;
            wake_.wait_for(lock, Ms(retry_ms), [this] { return stop_; });
            retry_ms = std::min(retry_ms * 2, std::max(options_.max_retry_ms, 1));
        } else if (outcome == Outcome::AllSent) {
            retry_ms = options_.first_retry_ms;
        }
    }
    lock.unlock();
    // One last round for what came in since, unless the collector was failing anyway: waiting
    // on it would only hold up the exit.
    if (!failing_) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            final_round_ = true;
        }
        send_pending(true);
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        finished_ = true;
    }
    done_.notify_all();
}

SenderWorker::Outcome SenderWorker::send_pending(bool final_round) {
    using Clock = std::chrono::steady_clock;
    while (true) {
        Clock::time_point deadline;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_ && !final_round) return Outcome::Stopped;
            deadline = stop_at_ + Ms(options_.final_flush_ms);
        }
        Batch batch;
        if (!read_batch(batch)) return Outcome::AllSent;
        HttpPost::Request request;
        request.url = url_;
        request.headers = {"Content-Type: application/json", "X-Api-Key: " + api_key_};
        request.body = std::move(batch.body);
        request.connect_timeout_ms = options_.connect_timeout_ms;
        request.timeout_ms = options_.request_timeout_ms;
        if (final_round) {
            const long left = std::chrono::duration_cast<Ms>(deadline - Clock::now()).count();
            if (left <= 0) return Outcome::Stopped;
            request.connect_timeout_ms = std::min(request.connect_timeout_ms, left);
            request.timeout_ms = std::min(request.timeout_ms, left);
        }
        request.cancel = [this] { return past_final_deadline(); };
        const HttpPost::Answer answer = http_.post(request);
        if (answer.status >= 200 && answer.status < 300) {
            offset_ = batch.end;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                sent_ = batch.last_seq;
            }
            write_marker(batch.last_seq);
            if (failing_) tell("analytics: the collector takes events again", false);
            failing_ = false;
            continue;
        }
        if (past_final_deadline()) return Outcome::Stopped;  // cut short by the exit
        if (!failing_)
            tell(answer.status
                     ? "analytics: the collector answered " + std::to_string(answer.status) +
                           "; events are kept and sent again later"
                     : "analytics: cannot reach the collector (" + answer.error +
                           "); events are kept and sent again later");
        failing_ = true;
        return Outcome::Failed;
    }
}

bool SenderWorker::open_events() {
    struct stat now;
    if (::stat(events_.c_str(), &now) != 0) return false;
    struct stat held;
    if (events_file_.is_open() && ::fstat(events_file_.fd(), &held) == 0 &&
        held.st_ino == now.st_ino && held.st_dev == now.st_dev && held.st_size >= offset_)
        return true;
    // New, or rewritten past the cap: read it from the top; seq numbers skip what went out.
    offset_ = 0;
    std::string why;
    if (events_file_.open(events_, why) == FileRead::Done) {
        refused_ = false;
        return true;
    }
    if (!refused_) tell("analytics: " + events_.string() + ": " + why + "; nothing is sent");
    refused_ = true;
    return false;
}

bool SenderWorker::read_batch(Batch& batch) {
    if (!open_events()) return false;
    const uint64_t sent = sent_;  // written by this thread only
    // Bounded by the file as it is now: a file that grows without end, or a huge one, is read
    // no further than its size at the start, and of that no more than its cap's worth.
    const off_t size = events_file_.size();
    if (size < 0) return false;
    const off_t window = static_cast<off_t>(2 * events_cap_ + file_caps::kEventLine);
    bool skip_partial = false;
    if (size - offset_ > window) {
        offset_ = size - window;
        skip_partial = true;  // the line cut at the window's start is none of ours
    }
    batch.body = "{\"events\":[";
    batch.end = offset_;
    std::string text;         // read but not yet taken apart
    off_t text_at = offset_;  // where `text` starts in the file
    std::string chunk;
    std::string error;
    bool full = false;
    while (!full && text_at + static_cast<off_t>(text.size()) < size) {
        if (stopping()) return false;  // shutting down: what is left goes next run
        const off_t at = text_at + static_cast<off_t>(text.size());
        const size_t want = static_cast<size_t>(std::min<off_t>(kChunk, size - at));
        if (!events_file_.read_at(at, want, chunk, error) || chunk.empty()) break;
        text += chunk;
        size_t start = 0;
        for (size_t nl; !full && (nl = text.find('\n', start)) != std::string::npos;
             start = nl + 1) {
            std::string_view line(text.data() + start, nl - start);
            const uint64_t seq = skip_partial ? 0 : event_line_seq(line);
            skip_partial = false;
            // Lines already taken, and anything that is not an events line, are passed over.
            if (seq > std::max(sent, batch.last_seq)) {
                if (batch.events) batch.body += ',';
                batch.body += line;
                batch.last_seq = seq;
                ++batch.events;
                full = batch.events >= options_.max_batch_events ||
                       batch.body.size() >= options_.max_batch_bytes;
            }
            batch.end = text_at + static_cast<off_t>(nl + 1);
        }
        text.erase(0, start);
        text_at += static_cast<off_t>(start);
        // A line longer than any of ours: dropped up to its end, not held in memory.
        if (text.size() > file_caps::kEventLine) {
            text_at += static_cast<off_t>(text.size());
            text.clear();
            skip_partial = true;
        }
    }
    batch.body += "]}";
    if (batch.events == 0) offset_ = batch.end;  // nothing to send up to here
    return batch.events > 0;
}

}  // namespace eng
