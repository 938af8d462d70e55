/*
 * Checks what the analytics components report by recording the sessions and events that reach the
 * SDK. Constructing a RecordingSdk is enough for the game's code to find it, so each test creates
 * one before the first call it wants recorded. The manager's tests cover the session settings and
 * the shape of an event. The tracking tests run a frame to get the start event, then end the level
 * and compare the complete list in order, so an extra event fails them as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analytics/analytics_sdk.h"
#include "engine/scene/object.h"
#include "services/analytics_manager.h"
#include "services/daily_course_code.h"
#include "services/extra_tracking.h"
#include "tests/kit/test_world.h"

namespace {

// Records what the game hands the SDK.
class RecordingSdk : public eng::AnalyticsSdk {
public:
    std::vector<eng::AnalyticsSessionConfig> sessions;
    std::vector<std::pair<std::string, eng::AnalyticsParams>> events;

    void start_session(const eng::AnalyticsSessionConfig& c, std::string_view) override {
        sessions.push_back(c);
    }
    void log_event(std::string_view name, const eng::AnalyticsParams& p) override {
        // Copies the name and the parameters, as the view's characters may not outlive the call.
        events.emplace_back(name, p);
    }
    void app_left() override {}
    void app_returned() override {}
};

TEST(Analytics_Manager, OpensTheSessionWithTheGamesSettingsOnItsFirstFrame) {
    kit::TestWorld w;
    RecordingSdk sdk;
    w.world().create_object("Analytics").add_component<Analytics_Manager>();
    // Adding the component opens nothing yet; the session waits for the first frame.
    EXPECT_TRUE(sdk.sessions.empty());
    w.frames(1);
    ASSERT_EQ(sdk.sessions.size(), 1u);
    const auto& c = sdk.sessions[0];
    EXPECT_TRUE(c.logging_enabled);
    EXPECT_EQ(c.log_level, eng::AnalyticsLogLevel::Verbose);
    EXPECT_TRUE(c.crash_reporting);
    EXPECT_TRUE(c.include_background_sessions);
    EXPECT_EQ(c.continue_session_ms, 6000);
}

TEST(Analytics_Manager, EventsCarryExactlyOneEntry) {
    RecordingSdk sdk;
    Analytics_Manager::Log_Screen("Store");
    Analytics_Manager::Log_Event("Level", "Completed", "12");
    ASSERT_EQ(sdk.events.size(), 2u);
    // For a screen, its name is the key and the value is a fixed word; an event's three arguments
    // become name, key and value.
    EXPECT_EQ(sdk.events[0],
              (std::pair<std::string, eng::AnalyticsParams>{"ScreenView", {{"Store", "Viewed"}}}));
    EXPECT_EQ(sdk.events[1],
              (std::pair<std::string, eng::AnalyticsParams>{"Level", {{"Completed", "12"}}}));
}

TEST(Extra_Tracking, ReportsTheLevelOnceAndSchedulesTheCountsHalfASecondAfterCompleting) {
    kit::TestWorld w;
    RecordingSdk sdk;
    // Set before the first frame, which is when the start of the level is reported.
    w.settings().set_int("Selected_Level", 7);
    auto* t = w.world().create_object("Cam_UI").add_component<Extra_Tracking>();
    w.frames(1);
    t->Video_Count_Increase();
    t->Video_Count_Increase();
    EXPECT_EQ(t->Video_Count, 2);
    t->OnCompleting();
    // Only the first ending counts: neither the repeat nor the failure after it adds an event.
    t->OnCompleting();
    t->OnFailing();
    EXPECT_TRUE(t->is_invoking("Send_Counts_Now"));
    // Stops at 0.45 s, before the half second is up; the next 0.1 s passes it.
    w.simulate(0.45f);
    EXPECT_TRUE(t->is_invoking("Send_Counts_Now"));
    w.simulate(0.1f);
    EXPECT_FALSE(t->is_invoking("Send_Counts_Now"));
    using E = std::pair<std::string, eng::AnalyticsParams>;
    EXPECT_EQ(sdk.events,
              (std::vector<E>{{"Level", {{"Started", "7"}}}, {"Level", {{"Completed", "7"}}}}))
        << "Send_Counts_Now sends nothing; a level ends once";
}

TEST(Extra_Tracking, ADailyCourseIsReportedByItsCode) {
    using E = std::pair<std::string, eng::AnalyticsParams>;
    // A fresh world and recorder for each ending, so the events of one pass cannot leak into the
    // other.
    for (bool completes : {true, false}) {
        kit::TestWorld w;
        RecordingSdk sdk;
        w.settings().set_int("Selected_Level", 50);
        // With a course code in the scene, the events go under Daily with the code as value, and
        // the selected level 50 appears in none of them.
        w.world().create_object("Track__0").add_component<Daily_Course_Code>()->Code = "3EX6SKCD";
        auto* t = w.world().create_object("Cam_UI").add_component<Extra_Tracking>();
        w.frames(1);
        if (completes)
            t->OnCompleting();
        else
            t->OnFailing();
        // Comes after an ending of either kind and must add nothing, so a failed course is also
        // reported just once.
        t->OnFailing();
        EXPECT_EQ(sdk.events,
                  (std::vector<E>{{"Daily", {{"Started", "3EX6SKCD"}}},
                                  {"Daily", {{completes ? "Completed" : "Failed", "3EX6SKCD"}}}}));
    }
}

}  // namespace
