#include "engine/analytics/event_sender.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/analytics/event_log_file.h"
#include "engine/core/json_text.h"

namespace eng {

namespace {

using Ms = std::chrono::milliseconds;

// The seq of an events line, 0 for a line that is not one of ours whole.
uint64_t line_seq(std::string_view line) {
    nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    if (!doc.is_object()) return 0;
    auto it = doc.find("seq");
    return it != doc.end() && it->is_number_unsigned() ? it->get<uint64_t>() : 0;
}

}  // namespace

EventSender::EventSender(std::filesystem::path events, std::filesystem::path marker,
                         std::string url, std::string api_key, SenderOptions options)
    : events_(std::move(events)),
      marker_(std::move(marker)),
      url_(std::move(url)),
      api_key_(std::move(api_key)),
      options_(options) {
    std::string error;
    sent_ = read_marker(marker_, error);
    if (!error.empty()) tell("analytics: " + error + "; its events are all sent again");
    thread_ = std::thread([this] { run(); });
}

EventSender::~EventSender() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        stop_at_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void EventSender::notify() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

std::vector<EventSender::News> EventSender::take_news() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(news_, {});
}

uint64_t EventSender::sent_seq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

void EventSender::tell(std::string line, bool warning) {
    std::lock_guard<std::mutex> lock(mutex_);
    news_.push_back({warning, std::move(line)});
}

bool EventSender::past_final_deadline() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_ && std::chrono::steady_clock::now() >= stop_at_ + Ms(options_.final_flush_ms);
}

uint64_t EventSender::read_marker(const std::filesystem::path& marker, std::string& error) {
    std::ifstream in(marker, std::ios::binary);
    if (!in) return 0;
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    JsonProblem problem;
    if (!parse_json_text(ss.str(), doc, problem)) {
        error = marker.string() + ": " + problem.what;
        return 0;
    }
    auto it = doc.is_object() ? doc.find("seq") : doc.end();
    if (it == doc.end() || !it->is_number_unsigned()) {
        error = marker.string() + ": no \"seq\" number in it";
        return 0;
    }
    return it->get<uint64_t>();
}

bool EventSender::write_marker(uint64_t seq) {
    std::filesystem::path tmp = marker_;
    tmp += ".tmp";
    const std::string text = "{\"seq\":" + std::to_string(seq) + "}\n";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write_all(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    if (fd >= 0) ::close(fd);
    if (ok && ::rename(tmp.c_str(), marker_.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok && !marker_failed_) {
        marker_failed_ = true;
        tell("analytics: cannot write " + marker_.string() + ": " + std::strerror(saved) +
             "; events the collector took may be sent again after a restart");
    }
    return ok;
}

void EventSender::run() {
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
    if (!failing_) send_pending(true);
}

EventSender::Outcome EventSender::send_pending(bool final_round) {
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

bool EventSender::open_events() {
    struct stat now;
    if (::stat(events_.c_str(), &now) != 0) return false;
    struct stat held;
    if (fd_ >= 0 && ::fstat(fd_, &held) == 0 && held.st_ino == now.st_ino &&
        held.st_dev == now.st_dev && held.st_size >= offset_)
        return true;
    // New, or rewritten past the cap: read it from the top; seq numbers skip what went out.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(events_.c_str(), O_RDONLY | O_CLOEXEC);
    offset_ = 0;
    return fd_ >= 0;
}

bool EventSender::read_batch(Batch& batch) {
    if (!open_events()) return false;
    const uint64_t sent = sent_;  // written by this thread only
    batch.body = "{\"events\":[";
    batch.end = offset_;
    std::string text;         // read but not yet taken apart
    off_t text_at = offset_;  // where `text` starts in the file
    char chunk[64 * 1024];
    bool full = false;
    while (!full) {
        ssize_t n = ::pread(fd_, chunk, sizeof chunk, text_at + static_cast<off_t>(text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(chunk, static_cast<size_t>(n));
        size_t start = 0;
        for (size_t nl; !full && (nl = text.find('\n', start)) != std::string::npos;
             start = nl + 1) {
            std::string_view line(text.data() + start, nl - start);
            const uint64_t seq = line_seq(line);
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
    }
    batch.body += "]}";
    if (batch.events == 0) offset_ = batch.end;  // nothing to send up to here
    return batch.events > 0;
}

}  // namespace eng
