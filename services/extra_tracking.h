#pragma once
#include <string>

#include "gameplay/level_tracker.h"

// Beside the course scene's UI_Manager: counts the videos of this visit and reports the level's
// start and end to analytics (category "Level": "Started", "Completed" or "Failed" with the
// level number; category "Daily" with the course code on a daily course), once each per visit.
// Its count hooks send nothing.
class Extra_Tracking : public Level_Tracker {
public:
    int Selected_Level = 1;
    int Video_Count = 0;

    void Video_Count_Increase();
    void OnSkipping_Walkthrough();
    void OnCompleting() override;
    void OnFailing() override;
    void Send_Counts_Now();

    static void describe(eng::ClassBuilder<Extra_Tracking>& c);

protected:
    void on_first_frame() override;

private:
    void level_ended(const char* how);
    bool ended_ = false;
    std::string category_ = "Level";
    std::string label_;
};
