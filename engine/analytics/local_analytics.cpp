#include "engine/analytics/local_analytics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/analytics/http_post.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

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

LocalAnalytics::Configured LocalAnalytics::read_configuration() {
    Configured out;
    std::filesystem::path path = data_dir_ / "analytics.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    JsonProblem problem;
    if (!parse_json_text(ss.str(), doc, problem)) {
        log_.warning(path.string() + ": " + problem.what +
                     "; analytics events stay on this device");
        return out;
    }
    if (!doc.is_object()) return out;
    auto text = [&](const char* name, std::string& value) {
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
    if (!text("api_key", out.api_key) || !text("collector", out.collector)) return {};
    return out;
}

std::filesystem::path LocalAnalytics::sent_marker_path() const {
    return file_.path().parent_path() / "sent.json";
}

uint64_t LocalAnalytics::last_seq_written() const {
    std::ifstream in(file_.path(), std::ios::binary);
    uint64_t last = 0;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
        if (!doc.is_object()) continue;
        auto it = doc.find("seq");
        if (it != doc.end() && it->is_number_unsigned()) last = std::max(last, it->get<uint64_t>());
    }
    return last;
}

void LocalAnalytics::start_sender(const std::string& collector, const std::string& key) {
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
    sender_ = std::make_unique<EventSender>(file_.path(), sent_marker_path(), collector, key,
                                            sender_options_);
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
    std::string key = configured.api_key.empty() ? std::string(api_key) : configured.api_key;
    key_ok_ = valid_api_key(key);
    if (key.empty())
        log_.info(
            "analytics: no API key in analytics.json in the data folder; events stay on this "
            "device");
    else if (!key_ok_)
        log_.warning(
            "analytics: the API key is not 20 upper-case letters and digits; events stay on this "
            "device");
    // Numbers go on from the last line written, or from the last one a collector took if the
    // file has since gone, so no two lines a collector sees share one.
    std::string marker_error;
    next_seq_ =
        std::max(last_seq_written(), EventSender::read_marker(sent_marker_path(), marker_error)) +
        1;
    start_sender(configured.collector, key);
    new_session("start");
}

void LocalAnalytics::new_session(const char* reason) {
    ++sessions_;
    char id[40];
    std::snprintf(id, sizeof id, "%llx-%llu", static_cast<unsigned long long>(clock_()),
                  static_cast<unsigned long long>(sessions_));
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
    if (!session_open()) return;
    write(name, params);
}

void LocalAnalytics::app_left() {
    if (left_at_ < 0) left_at_ = clock_();
}

void LocalAnalytics::app_returned() {
    if (left_at_ < 0) return;
    int64_t away = clock_() - left_at_;
    left_at_ = -1;
    if (session_open() && away > config_.continue_session_ms) new_session("returned");
}

void LocalAnalytics::write(std::string_view event, const AnalyticsParams& params) {
    nlohmann::json line = {{"time_ms", clock_()},
                           {"seq", next_seq_++},
                           {"session", session_id_},
                           {"event", std::string(event)},
                           {"params", params}};
    std::string error;
    // Invalid UTF-8 in a name or value is replaced, never thrown about.
    long dropped =
        file_.append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (dropped > 0) {
        nlohmann::json note = {{"time_ms", clock_()},
                               {"seq", next_seq_++},
                               {"session", session_id_},
                               {"event", "events_dropped"},
                               {"params", {{"count", std::to_string(dropped)}}}};
        dropped = file_.append(note.dump(), error);
    }
    if (sender_) sender_->notify();
    if (dropped < 0 && !write_failed_) {
        write_failed_ = true;
        log_.warning("analytics: cannot write " + error);
    }
}

}  // namespace eng
