/*
 * Polls the video service through a delayed call that repeats each second until a video is ready,
 * and keeps the answer in IsVideoReady, which the offer button reads. Accepting an offer lowers
 * that flag and goes through show_video, which hands the result to the grant for shots or for
 * credits. Both grants first run after_video, which starts the polling again, and pay out only on
 * a Finished result.
 */
#include "services/ad_test.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/main_camera.h"
#include "game_core/scene_refs.h"
#include "gameplay/ui_manager.h"
#include "menus/store_script.h"
#include "services/analytics_manager.h"

using scene_refs::set_active;

// Check_Now and Hide_No_Reward_Line are also called through invoke by name, so renaming either
// means changing those strings too.
MG_COMPONENT_OF(Ad_Test, Video_Offer) {
    c.field(MG_F(Video_Prompt))
        .field(MG_F(Panel_Success_Shots))
        .field(MG_F(Panel_Success_Credits))
        .field(MG_F(InStore))
        .field(MG_F(No_Reward_Line))
        .field(MG_F(No_Reward_Seconds))
        .unit("s")
        .state(MG_F(No_Reward_Shown))
        .state(MG_F(UM))
        .op(MG_F(Check_Now))
        .op(MG_F(Hide_Ad_Prompte))
        .op(MG_F(Show_Ad_For_Shots))
        .op(MG_F(Show_Ad_For_Credits))
        .op(MG_F(Hide_Shots_Panel))
        .op(MG_F(Hide_Credits_Panel))
        .op(MG_F(Hide_No_Reward_Line));
}

void Ad_Test::on_create() {
    invoke("Check_Now", 2.0f);
    if (eng::VideoService* videos = eng::VideoService::of(world()))
        videos->set_log_level(eng::VideoLogLevel::Debug);
}

void Ad_Test::on_first_frame() {
    // UM stays empty in the store, where credits are granted through Store_Script instead.
    if (InStore) return;
    if (eng::Object* cam_ui = world().find_with_tag("Cam_UI"))
        UM = cam_ui->get_component<UI_Manager>();
}

bool Ad_Test::Check_If_Ready() const {
    eng::VideoService* videos = eng::VideoService::of(world());
    return videos && videos->is_ready(kPlacement);
}

void Ad_Test::Check_Now() {
    if (!Check_If_Ready()) {
        world().log().info("Ad Not Ready");
        IsVideoReady = false;
        invoke("Check_Now", 1.0f);
        return;
    }
    world().log().info("Ad is ready");
    // No further poll is queued here, so the flag stays up until an offer is accepted.
    IsVideoReady = true;
}

void Ad_Test::Show_Ad_Prompt() {
    set_active(Video_Prompt, true);
}

void Ad_Test::Hide_Ad_Prompte() {
    set_active(Video_Prompt, false);
}

void Ad_Test::show_video(Grant grant) {
    eng::VideoService* videos = eng::VideoService::of(world());
    if (!videos || !videos->is_ready(kPlacement)) return;
    // Tickets count from 1, so none equals the 0 that means nothing is awaited. The first result
    // of request 1 sets video_ticket_ to 0, and a repeated call then compares 0 with 1 and
    // returns.
    uint64_t ticket = ++last_ticket_;
    eng::Handle<Ad_Test> self(this);
    bool shown = videos->show(kPlacement, [self, ticket, grant](eng::VideoResult result) {
        Ad_Test* offer = self.get();  // the scene may have changed while the video played
        if (!offer || offer->video_ticket_ != ticket) return;
        offer->video_ticket_ = 0;
        Analytics_Manager::Log_Event("Video", kPlacement, eng::video_result_name(result));
        (offer->*grant)(result);
    });
    if (shown) video_ticket_ = ticket;
}

void Ad_Test::Show_Ad_For_Shots() {
    show_video(&Ad_Test::Give_Free_Shots);
    Hide_Ad_Prompte();
    IsVideoReady = false;
}

void Ad_Test::after_video(eng::VideoResult result) {
    invoke("Check_Now", 1.0f);
    if (result == eng::VideoResult::Finished) return;
    if (No_Reward_Line) {
        set_active(No_Reward_Line, true);
        No_Reward_Shown = true;
        // A hide still pending from an earlier result would cut this line short: with 3 seconds
        // set, a second failure 2 seconds after the first would show for only 1.
        cancel_invoke("Hide_No_Reward_Line");
        invoke("Hide_No_Reward_Line", No_Reward_Seconds);
    }
}

void Ad_Test::Hide_No_Reward_Line() {
    set_active(No_Reward_Line, false);
    No_Reward_Shown = false;
}

void Ad_Test::Give_Free_Shots(eng::VideoResult result) {
    after_video(result);
    if (result != eng::VideoResult::Finished) return;
    if (UI_Manager* level = UM.get()) level->grant_shots(kExtraShots);
    set_active(Panel_Success_Shots, true);
}

void Ad_Test::Show_Ad_For_Credits() {
    show_video(&Ad_Test::Give_Free_Credits);
    IsVideoReady = false;
}

void Ad_Test::Give_Free_Credits(eng::VideoResult result) {
    after_video(result);
    if (result != eng::VideoResult::Finished) return;
    if (Store_Script* store = main_camera::find_component<Store_Script>(world()))
        store->grant_credits(kRewardCredits);
    set_active(Panel_Success_Credits, true);
}

void Ad_Test::Hide_Shots_Panel() {
    set_active(Panel_Success_Shots, false);
}

void Ad_Test::Hide_Credits_Panel() {
    set_active(Panel_Success_Credits, false);
}
