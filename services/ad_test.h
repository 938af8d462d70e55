#pragma once
#include <cstdint>

#include "engine/ads/video_service.h"
#include "engine/scene/handle.h"
#include "game_core/video_offer.h"

class UI_Manager;

// The rewarded-video offer: polls the video service until a video is ready, plays one when the
// player accepts and grants the reward (three shots on a course, 200 credits in the store) only
// for a video watched to its end. One sits on the course scene's object tagged
// "Video_Ad_Object", one in the store with InStore set.
class Ad_Test : public Video_Offer {
public:
    eng::Handle<eng::Object> Video_Prompt;           // the shot-offer prompt (course scene)
    eng::Handle<eng::Object> Panel_Success_Shots;    // confirms the extra shots
    eng::Handle<eng::Object> Panel_Success_Credits;  // confirms the credits
    bool InStore = false;
    // A short line shown for No_Reward_Seconds after a video closed early, skipped or failed:
    // the player learns that no reward came, and why the bar of shots did not change. May be
    // empty.
    eng::Handle<eng::Object> No_Reward_Line;
    float No_Reward_Seconds = 3.0f;
    bool No_Reward_Shown = false;  // the line is up
    eng::Handle<UI_Manager> UM;    // the course scene's level manager; unused in the store

    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr int kExtraShots = 3;
    static constexpr int kRewardCredits = 200;

    void Check_Now();
    bool Check_If_Ready() const;
    void Show_Ad_Prompt() override;
    void Hide_Ad_Prompte();
    void Show_Ad_For_Shots();
    void Give_Free_Shots(eng::VideoResult result);
    void Show_Ad_For_Credits();
    void Give_Free_Credits(eng::VideoResult result);
    void Hide_Shots_Panel();
    void Hide_Credits_Panel();
    void Hide_No_Reward_Line();

    static void describe(eng::ClassBuilder<Ad_Test>& c);

protected:
    void on_create() override;
    void on_first_frame() override;

private:
    using Grant = void (Ad_Test::*)(eng::VideoResult);
    // Shows a video whose result goes to `grant`, once: a handler called again, or after a
    // newer video was requested, grants nothing.
    void show_video(Grant grant);
    // What every result does before its grant: polling again, and the no-reward line.
    void after_video(eng::VideoResult result);
    uint64_t video_ticket_ = 0;  // the request whose result is still awaited, 0: none
    uint64_t last_ticket_ = 0;
};
