#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_collector {

// A small HTTP/1.1 collector on 127.0.0.1, on a thread of its own, for the analytics sender's
// tests: it keeps every request and answers each with the next status of its script (200 once
// the script has run out), closing the connection after each answer. Silent, it takes requests
// and never answers.
class TestCollector {
public:
    struct Request {
        std::string method, target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        int answered = 0;  // the status sent back; 0 when none was
    };

    enum class Start { Online, Offline };

    explicit TestCollector(Start start = Start::Online);
    ~TestCollector();
    TestCollector(const TestCollector&) = delete;
    TestCollector& operator=(const TestCollector&) = delete;

    // Starts listening, once.
    void come_online();
    bool listening() const { return thread_.joinable(); }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    void answer_with(std::vector<int> statuses);
    void set_silent(bool silent) { silent_ = silent; }

    std::vector<Request> requests() const;
    // Waits until `done` holds for the requests so far, at most `limit`; returns the last check.
    bool wait_until(const std::function<bool(const std::vector<Request>&)>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    void serve();
    void handle(int fd);

    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<int> script_;
    std::vector<Request> requests_;
    std::vector<int> held_;  // connections left unanswered while silent
    std::thread thread_;
};

}  // namespace testing_collector
