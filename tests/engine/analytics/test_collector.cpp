/*
 * Takes HTTP requests on a loopback socket, records them and answers with scripted statuses. The
 * constructor binds a port, come_online() starts listening and launches the thread, and that
 * thread runs serve(), which hands one connection at a time to handle(). The script and the
 * recorded requests are shared with the test's thread under mutex_, and changed_ wakes
 * wait_until() whenever a request is recorded. Destruction stops the thread before it closes any
 * descriptor.
 */
#include "tests/engine/analytics/test_collector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace testing_collector {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Reads more into `buf`; false on end, error or two seconds of silence.
bool read_more(int fd, std::string& buf) {
    pollfd p{fd, POLLIN, 0};
    // Zero is a timeout and a negative value an error. Ending on both keeps a stalled client from
    // blocking the single serving thread for more than two seconds a read.
    if (::poll(&p, 1, 2000) <= 0) return false;
    char chunk[16384];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buf.append(chunk, static_cast<size_t>(n));
    return true;
}

std::string lower(std::string s) {
    // Without the cast to unsigned char, bytes above 127 could reach tolower as negative values,
    // which is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            // A status not listed above still gets a well-formed status line, so a test may script
            // it.
            return "Whatever";
    }
}

}  // namespace

TestCollector::TestCollector(Start start) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(0);
    // After a failure port_ stays 0 and listen_fd_ stays -1, which turns come_online() into a
    // no-op and leaves listening() false.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    // addr still holds port 0, the request for any free port; getsockname fills in the one the
    // system chose.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen_fd_ = fd;
    // Bound but not listening, an Offline collector already has its final port and url() while
    // connections to it are refused.
    if (start == Start::Online) come_online();
}

TestCollector::~TestCollector() {
    stop_ = true;
    // The join must come before the closes: serve() polls listen_fd_, and handle() may still add
    // to held_, which is read here without the lock.
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (listen_fd_ >= 0) ::close(listen_fd_);
}

void TestCollector::come_online() {
    if (listen_fd_ < 0 || thread_.joinable() || ::listen(listen_fd_, 16) != 0) return;
    thread_ = std::thread([this] { serve(); });
}

// Replaces what is left of the previous script instead of adding to it.
void TestCollector::answer_with(std::vector<int> statuses) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.assign(statuses.begin(), statuses.end());
}

std::vector<TestCollector::Request> TestCollector::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// `done` runs with mutex_ held, so it must use only the vector it is given: calling requests()
// from it would lock the same mutex again. It is checked once before any waiting.
bool TestCollector::wait_until(const std::function<bool(const std::vector<Request>&)>& done,
                               std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return done(requests_); });
}

void TestCollector::serve() {
    while (!stop_) {
        pollfd p{listen_fd_, POLLIN, 0};
        // The 20 ms limit bounds how long an idle thread takes to notice stop_, and so how long
        // the destructor waits for it.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) handle(fd);
    }
}

// Owns fd from here on: it is closed on each path except the silent one, where held_ keeps it for
// the destructor. A request that is cut off or stalls is dropped without being recorded.
void TestCollector::handle(int fd) {
    std::string buf;
    size_t head_end;
    while ((head_end = buf.find("\r\n\r\n")) == std::string::npos)
        if (!read_more(fd, buf)) return (void)::close(fd);
    Request r;
    std::string head = buf.substr(0, head_end);
    size_t line_end = head.find("\r\n");
    std::string first = head.substr(0, line_end);
    // In "POST /events HTTP/1.1" the spaces are at 4 and 12, so the method is the first 4
    // characters and the target the 7 from position 5.
    size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    r.method = first.substr(0, sp1);
    r.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // `at` stands on the CR LF before a header line, hence the + 2. The last header has no CR LF
    // after it, since the head was cut there, so next becomes npos and ends the loop.
    for (size_t at = line_end; at != std::string::npos && at < head.size();) {
        size_t next = head.find("\r\n", at + 2);
        std::string line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t v = line.find_first_not_of(' ', colon + 1);
            // Leading spaces of the value are dropped, and a repeated header keeps its last value.
            r.headers[lower(line.substr(0, colon))] = v == std::string::npos ? "" : line.substr(v);
        }
        at = next;
    }
    // Without a Content-Length the body is recorded as empty, even if bytes followed the head.
    size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
    buf.erase(0, head_end + 4);
    while (buf.size() < length)
        if (!read_more(fd, buf)) return (void)::close(fd);
    r.body = buf.substr(0, length);

    // No status is taken from the script and answered stays 0. Keeping the connection open makes
    // the client wait, where a close would look like a failed request.
    if (silent_) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(r));
        held_.push_back(fd);
        changed_.notify_all();
        return;
    }
    int status = 200;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!script_.empty()) {
            status = script_.front();
            script_.pop_front();
        }
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                         "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    // Recorded only after the answer went out, so a client may have its answer slightly before the
    // request shows up in requests(); wait_until() covers that gap.
    r.answered = status;
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(r));
    changed_.notify_all();
}

}  // namespace testing_collector
