#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/world_system.h"

namespace eng {

enum class AnalyticsLogLevel { Error, Warning, Info, Debug, Verbose };

// The session settings, in the order the game passes them; the application's API key, which
// completes the set-up, is the argument of start_session.
struct AnalyticsSessionConfig {
    bool logging_enabled = false;
    AnalyticsLogLevel log_level = AnalyticsLogLevel::Warning;
    bool crash_reporting = false;
    bool include_background_sessions = false;
    int continue_session_ms = 10000;  // a return within this time continues the session
};

using AnalyticsParams = std::map<std::string, std::string>;

// The analytics SDK the game reports to. The frame loop adds one implementation to the world as
// a system; the game's class-wide logging operations reach it through current(), the one the
// engine has now (nullptr in a world without one: logging then does nothing). Every call is
// made on the main thread and returns at once.
class AnalyticsSdk : public WorldSystem {
public:
    AnalyticsSdk();
    ~AnalyticsSdk() override;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Opens a session with `config`; the key completes the set-up. Opening again while a
    // session runs continues it.
    virtual void start_session(const AnalyticsSessionConfig& config, std::string_view api_key) = 0;
    virtual void log_event(std::string_view name, const AnalyticsParams& params) = 0;
    // The app lost the screen (focus, background) and got it back.
    virtual void app_left() = 0;
    virtual void app_returned() = 0;

    static AnalyticsSdk* current();
};

}  // namespace eng
