/*
 * Adds the gameplay components to the global registry, each under a string equal to its class
 * name. Level_Tracker is absent: its pure virtual methods mean it cannot be created itself, only
 * through a derived class.
 */
#include "gameplay/register_gameplay_types.h"

#include "engine/scene/registry.h"
#include "gameplay/ball_fall_control.h"
#include "gameplay/dont_destroy_on_load.h"
#include "gameplay/enable_track.h"
#include "gameplay/end_trigger.h"
#include "gameplay/instantiate_environment.h"
#include "gameplay/load_track_theme.h"
#include "gameplay/start_game.h"
#include "gameplay/start_replay_trigger.h"
#include "gameplay/track_data.h"
#include "gameplay/input_control.h"
#include "gameplay/level_details.h"
#include "gameplay/level_max_hits.h"
#include "gameplay/ui_manager.h"
#include "gameplay/aim_line.h"
#include "gameplay/link_message.h"
#include "gameplay/shot_tally.h"

void register_gameplay_types() {
    auto& r = eng::Registry::global();
    // The string is independent of the C++ name: renaming a class leaves the registered name as it
    // was until the string is edited too.
    r.add<Level_Details>("Level_Details");
    r.add<Level_Max_Hits>("Level_Max_Hits");
    r.add<UI_Manager>("UI_Manager");
    r.add<Input_Control>("Input_Control");
    r.add<End_Trigger>("End_Trigger");
    r.add<Ball_Fall_Control>("Ball_Fall_Control");
    r.add<Start_Replay_Trigger>("Start_Replay_Trigger");
    r.add<Track_Data>("Track_Data");
    r.add<Enable_Track>("Enable_Track");
    r.add<Start_Game>("Start_Game");
    r.add<Load_Track_Theme>("Load_Track_Theme");
    r.add<Instantiate_Environment>("Instantiate_Environment");
    r.add<DontDestroy_OnLOad>("DontDestroy_OnLOad");
    r.add<Aim_Line>("Aim_Line");
    r.add<Shot_Tally>("Shot_Tally");
    r.add<Link_Message>("Link_Message");
}
