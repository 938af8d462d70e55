#include "services/extra_tracking.h"

#include <string>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"
#include "services/analytics_manager.h"
#include "services/daily_course_code.h"

MG_COMPONENT_OF(Extra_Tracking, Level_Tracker) {
    c.state(MG_F(Selected_Level))
        .state(MG_F(Video_Count))
        .op(MG_F(Video_Count_Increase))
        .op(MG_F(OnSkipping_Walkthrough))
        .op(MG_F(Send_Counts_Now));
}

void Extra_Tracking::on_first_frame() {
    Video_Count = 0;
    Selected_Level = saved_keys::read(world().settings(), saved_keys::Selected_Level);
    // A daily course is told by its code: its level's number is only the place it plays in.
    if (const Daily_Course_Code* daily = world().find_first_component<Daily_Course_Code>(true)) {
        category_ = "Daily";
        label_ = daily->Code;
    } else {
        category_ = "Level";
        label_ = std::to_string(Selected_Level);
    }
    Analytics_Manager::Log_Event(category_, "Started", label_);
}

void Extra_Tracking::Video_Count_Increase() {
    ++Video_Count;
}

void Extra_Tracking::OnSkipping_Walkthrough() {}

void Extra_Tracking::OnCompleting() {
    invoke("Send_Counts_Now", 0.5f);
    level_ended("Completed");
}

void Extra_Tracking::OnFailing() {
    level_ended("Failed");
}

void Extra_Tracking::Send_Counts_Now() {}

void Extra_Tracking::level_ended(const char* how) {
    // A level ends once per visit, however often its panel is asked to open.
    if (ended_) return;
    ended_ = true;
    Analytics_Manager::Log_Event(category_, how, label_);
}
