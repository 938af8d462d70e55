#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"
#include "gameplay/level_details.h"
#include "gameplay/level_tracker.h"

// Runs one level from the interface side: the shot allowance and credit rule, the shots text,
// the completed and failed panels with credits and progress, pause, and the ways out.
class UI_Manager : public eng::Component {
public:
    eng::Handle<eng::Object> Panel_Pause;
    eng::Handle<eng::Object> Panel_In_Game_UI;
    eng::Handle<eng::Object> Panel_Level_Failed;
    eng::Handle<eng::Object> Panel_Level_Completed;
    eng::Handle<eng::Object> Panel_Gizmos;
    eng::Handle<eng::Object> Loading_Screen;
    eng::Handle<eng::Text> T_Level_Failed;
    eng::Handle<eng::Text> T_Level_Completed;
    int Full_Credits = 0;
    int Half_Credits = 0;
    eng::Handle<eng::Text> T_Total_Credits;
    eng::Handle<eng::Text> T_Level_Credits;
    eng::Handle<eng::Object> Cam_Parent;  // reserved: nothing reads it
    eng::Handle<eng::Text> T_Shots_Left;
    eng::Handle<Level_Details> LD;
    int Selected_Level = 0;
    eng::Handle<Level_Tracker> ET;  // the tracking beside this component
    eng::Handle<eng::Object> Button_Next;

    // The level's counters: read by anyone, written only through the calls below and this
    // class's own rules (Load_Level_Details sets the allowance; completion adds the credits).
    int shots_left() const { return Shots_Left; }
    int max_shots() const { return Max_Shots; }
    int level_credits() const { return Level_Credits; }
    int total_credits() const { return Total_Credits; }
    // One shot played. Saturates at the lowest int rather than wrapping round.
    void spend_shot();
    // Shots added to those left (a watched video's reward); the allowance stays as loaded.
    // Saturates at the highest int.
    void grant_shots(int count);

    void Load_Level_Details();
    void Open_Panel_Level_Completed();
    void Open_Panel_Level_Failed();
    void Stop_Replay();
    void On_Click_Pause();
    void On_Click_Resume();
    void On_Click_Restart();
    void On_Click_Main_Menu();
    void On_Click_Next_Level();
    void On_Click_Store();
    void On_Click_More_Games();
    void Enable_Gizmos();
    void Enable_Camera_Rotation();

    // Shots for a level when the scene has no allowance list at all (reported in the log).
    static constexpr int kFallbackAllowance = 10;

    static void describe(eng::ClassBuilder<UI_Manager>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    int Level_Credits = 0;
    int Total_Credits = 0;
    int Max_Shots = 0;
    int Shots_Left = 0;  // 0 until Load_Level_Details has run

    // The back key (Escape): pauses during play, resumes from the pause panel.
    void back_key();
    // Every way out of the level: gizmos hidden, time running, loading cover up, then the load.
    void leave_to(int scene, bool show_black);
    // Shots given for this level: its entry of the allowance list, never below 1; see the .cpp
    // for a list that is short or missing, which is reported in the log.
    int allowance() const;
    // Shots played in this attempt, from the Input_Control on the "Cam_UI" object.
    int required_hits() const;
};
