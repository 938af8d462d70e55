/*
 * Opens the analytics session on the component's first frame and turns the two logging calls into
 * SDK events. Both loggers are static and look up the current SDK on every call, so callers need
 * no component instance, and without an SDK they do nothing.
 */
#include "services/analytics_manager.h"

#include "engine/analytics/analytics_sdk.h"
#include "engine/scene/registry.h"

MG_COMPONENT(Analytics_Manager) {}

void Analytics_Manager::on_first_frame() {
    eng::AnalyticsSdk* sdk = eng::AnalyticsSdk::current();
    if (!sdk) return;
    eng::AnalyticsSessionConfig config;
    config.logging_enabled = true;
    config.log_level = eng::AnalyticsLogLevel::Verbose;
    config.crash_reporting = true;
    config.include_background_sessions = true;
    config.continue_session_ms = kContinueSessionMs;
    // The key is a setting of the player's install (analytics.json), never part of the game.
    sdk->start_session(config, {});
}

void Analytics_Manager::Log_Screen(std::string ScreenName) {
    if (eng::AnalyticsSdk* sdk = eng::AnalyticsSdk::current())
        sdk->log_event("ScreenView", {{ScreenName, "Viewed"}});
}

// Log_Event("Level", "Started", "4") sends the event "Level" with the single entry Started -> 4.
void Analytics_Manager::Log_Event(std::string EventCategory, std::string EventName,
                                  std::string EventValue) {
    if (eng::AnalyticsSdk* sdk = eng::AnalyticsSdk::current())
        sdk->log_event(EventCategory, {{EventName, EventValue}});
}
