/*
 * Runs the video offer against a fake service through its whole cycle: polling for a video,
 * showing it, taking the result and granting shots or credits. Each test builds an OfferWorld as
 * either a level or a store, sets the fake's readiness, and steps simulated time past a poll so
 * that the offer notices. A request then leaves its handler in the fake, and the test calls it by
 * hand to choose the result and the moment it arrives. Polls are observed by counting log lines.
 * The blink tests follow the same cycle through the button that advertises the offer.
 */
#include "services/ad_test.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/video_service.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "gameplay/ui_manager.h"
#include "menus/store_script.h"
#include "services/video_ad_button_blink.h"
#include "tests/kit/fields.h"
#include "tests/kit/test_world.h"

namespace {

using eng::VideoResult;

// A service whose readiness the test sets and whose handlers the test calls, as often as it likes.
class FakeVideos : public eng::VideoService {
public:
    // Cleared by a successful show, so a test that wants a second video must set it again.
    bool ready = false;
    // Handlers stay here after being called, which lets a test deliver to one twice or after the
    // scene has been unloaded.
    std::vector<Handler> handlers;
    eng::VideoLogLevel level = eng::VideoLogLevel::None;

    void set_log_level(eng::VideoLogLevel l) override { level = l; }
    bool is_ready(std::string_view placement) const override {
        // Readiness holds for this one placement, so an offer asking under another name would
        // never be ready.
        return ready && placement == "rewardedVideo";
    }
    bool show(std::string_view placement, Handler handler) override {
        if (!is_ready(placement)) return false;
        ready = false;
        handlers.push_back(std::move(handler));
        return true;
    }
};

struct OfferWorld : kit::TestWorld {
    explicit OfferWorld(bool in_store) {
        // Registered before any component is added, so the offer can find the service from the
        // start.
        world().add_system(&videos);
        if (in_store) {
            // Saved before the store component is added, so the credit cases count from 350.
            settings().set_int("Credits", 350);
            settings().save();
            eng::Object& camera = world().create_object("Main Camera");
            camera.set_tag("MainCamera");
            store = camera.add_component<Store_Script>();
        } else {
            eng::Object& cam_ui = world().create_object("Cam_UI");
            cam_ui.set_tag("Cam_UI");
            level = cam_ui.add_component<UI_Manager>();
        }
        eng::Object& prompt = world().create_object("Video_Prompt");
        eng::Object& shots = world().create_object("Panel_Success_Shots");
        eng::Object& credits = world().create_object("Panel_Success_Credits");
        for (eng::Object* panel : {&prompt, &shots, &credits}) panel->set_active(false);
        eng::Object& holder = world().create_object("Video_Ad_Object");
        holder.set_tag("Video_Ad_Object");
        offer = holder.add_component<Ad_Test>();
        offer->InStore = in_store;
        offer->Video_Prompt = &prompt;
        offer->Panel_Success_Shots = &shots;
        offer->Panel_Success_Credits = &credits;
        eng::Object& slot = world().create_object("Slot");
        button = &world().create_object("Button", &slot.transform());
        // The blink sits on the parent of the button it hides, so hiding the button leaves the
        // blink's own object active and able to show it again.
        blink = slot.add_component<Video_Ad_Button_Blink>();
        blink->AT = offer;
        blink->Button_Ad = button;
        blink->Max_Scale = 1.5f;
        blink->Interval = 0.5f;
        blink->Speed = 10.0f;
    }
    // Members are destroyed before the TestWorld base, so without this the world would still hold
    // a pointer to videos after its destruction.
    ~OfferWorld() { world().remove_system(&videos); }

    // Compares whole lines, so a message that merely contains the text is not counted.
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log().lines()) n += l == line;
        return n;
    }
    // Relies on find passing over inactive objects: the panels exist throughout, and a hidden one
    // must count as not shown.
    bool shown(const char* name) const { return world().find(name) != nullptr; }

    FakeVideos videos;
    UI_Manager* level = nullptr;
    Store_Script* store = nullptr;
    Ad_Test* offer = nullptr;
    eng::Object* button = nullptr;
    Video_Ad_Button_Blink* blink = nullptr;
};

TEST(Ad_Test, PollsEverySecondFromTwoSecondsAndStopsOnceReady) {
    OfferWorld w(false);
    // Checked before a frame has run. The fake starts at None, so Debug can only come from the
    // setup of the offer.
    EXPECT_EQ(w.videos.level, eng::VideoLogLevel::Debug);
    w.simulate(1.95f);
    EXPECT_EQ(w.count("Ad Not Ready"), 0);
    EXPECT_FALSE(w.offer->IsVideoReady) << "no offer in the first 2 s";
    w.simulate(3.1f);  // polls at 2, 3, 4, 5
    EXPECT_EQ(w.count("Ad Not Ready"), 4);
    w.videos.ready = true;
    // Runs from 5.05 s to 6.05 s, which takes in the poll at 6 s. The 5 s after it would hold
    // further polls had they not stopped.
    w.simulate(1.0f);
    EXPECT_TRUE(w.offer->IsVideoReady);
    w.simulate(5.0f);
    EXPECT_EQ(w.count("Ad is ready"), 1);
    EXPECT_EQ(w.count("Ad Not Ready"), 4) << "polling stops once ready";
}

struct ShotCase {
    const char* name;
    std::vector<VideoResult> deliveries;  // what the service hands the one handler, in order
    // Counted from the 2 shots the test sets: a finished video gives 2 + 3 = 5, and any other
    // result leaves 2.
    int shots_after;
    bool panel;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotVideo : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotVideo, GrantsThreeShotsOnlyForAFinishedVideoAndOnlyOnce) {
    const ShotCase& c = GetParam();
    OfferWorld w(false);
    w.videos.ready = true;
    w.simulate(2.1f);
    kit::set_field(*w.level, "Shots_Left", 2);
    ASSERT_TRUE(w.offer->IsVideoReady);
    w.offer->Show_Ad_Prompt();
    EXPECT_TRUE(w.shown("Video_Prompt"));
    w.offer->Show_Ad_For_Shots();
    EXPECT_FALSE(w.shown("Video_Prompt"));
    EXPECT_FALSE(w.offer->IsVideoReady);
    ASSERT_EQ(w.videos.handlers.size(), 1u);
    // The same handler takes each delivery, and the first one settles the request: a finish after
    // a skip grants nothing, and a second finish adds no second reward.
    for (VideoResult r : c.deliveries) w.videos.handlers[0](r);
    EXPECT_EQ(w.level->shots_left(), c.shots_after);
    EXPECT_EQ(w.shown("Panel_Success_Shots"), c.panel);
    // Polling resumes 1 s after the result.
    int before = w.count("Ad Not Ready");
    // The show cleared the fake's readiness, so the resumed poll logs a countable line: none by
    // 0.9 s, one by 1.1 s. Exactly one also shows that a repeated delivery does not start a second
    // round of polling.
    w.simulate(0.9f);
    EXPECT_EQ(w.count("Ad Not Ready"), before);
    w.simulate(0.2f);
    EXPECT_EQ(w.count("Ad Not Ready"), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotVideo,
    ::testing::Values(
        ShotCase{"finished", {VideoResult::Finished}, 5, true},
        ShotCase{"finished_twice", {VideoResult::Finished, VideoResult::Finished}, 5, true},
        ShotCase{"skipped", {VideoResult::Skipped}, 2, false},
        ShotCase{"failed", {VideoResult::Failed}, 2, false},
        ShotCase{"skipped_then_finished", {VideoResult::Skipped, VideoResult::Finished}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ad_Test, ARequestWithNoVideoReadyHidesThePromptAndShowsNothing) {
    OfferWorld w(false);
    w.simulate(2.1f);
    w.offer->Show_Ad_Prompt();
    w.offer->Show_Ad_For_Shots();
    EXPECT_FALSE(w.shown("Video_Prompt"));
    // The fake keeps a handler only for a video it agrees to show, so an empty list means none
    // started.
    EXPECT_TRUE(w.videos.handlers.empty());
}

TEST(Ad_Test, AHandlerArrivingAfterTheSceneIsGoneDoesNothing) {
    OfferWorld w(false);
    w.videos.ready = true;
    w.simulate(2.1f);
    w.offer->Show_Ad_For_Shots();
    // The handler held by the fake outlives the offer that made it. The object pointers in w must
    // not be used after this.
    w.world().unload_scene_objects();
    int polls = w.count("Ad Not Ready");
    w.videos.handlers.at(0)(VideoResult::Finished);
    // Long enough to include the poll that would normally follow 1 s after a result.
    w.simulate(2.0f);
    EXPECT_EQ(w.count("Ad Not Ready"), polls) << "no poll from an offer that is gone";
}

struct CreditCase {
    const char* name;
    std::vector<VideoResult> deliveries;
    int credits_after;
};
void PrintTo(const CreditCase& c, std::ostream* os) {
    *os << c.name;
}

class CreditVideo : public ::testing::TestWithParam<CreditCase> {};

TEST_P(CreditVideo, AddsTwoHundredSavedAtOnceForAFinishedVideoOnly) {
    const CreditCase& c = GetParam();
    OfferWorld w(true);
    w.videos.ready = true;
    w.simulate(2.1f);
    ASSERT_EQ(w.store->total_credits(), 350);
    w.offer->Show_Ad_For_Credits();
    ASSERT_EQ(w.videos.handlers.size(), 1u);
    for (VideoResult r : c.deliveries) w.videos.handlers[0](r);
    EXPECT_EQ(w.store->total_credits(), c.credits_after);
    // No frame runs between the delivery and this check, so the grant itself must save. The -1
    // would show up if nothing had been stored.
    EXPECT_EQ(w.saved_int("Credits", -1), c.credits_after);
    EXPECT_EQ(w.shown("Panel_Success_Credits"), c.credits_after == 550);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreditVideo,
    ::testing::Values(CreditCase{"finished", {VideoResult::Finished}, 550},
                      CreditCase{
                          "finished_twice", {VideoResult::Finished, VideoResult::Finished}, 550},
                      CreditCase{"skipped", {VideoResult::Skipped}, 350},
                      CreditCase{"failed", {VideoResult::Failed}, 350}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Video_Ad_Button_Blink, HiddenWhenNoVideoIsReadyIncludingWhileOnePlays) {
    OfferWorld w(true);
    w.simulate(1.0f);
    EXPECT_FALSE(w.button->active_self());
    w.videos.ready = true;
    // Reaches 2.2 s, just past the first poll at 2 s.
    w.simulate(1.2f);
    EXPECT_TRUE(w.button->active_self());
    w.offer->Show_Ad_For_Credits();
    w.frames(1);
    EXPECT_FALSE(w.button->active_self()) << "hidden while the video plays";
    w.videos.handlers.at(0)(VideoResult::Finished);
    w.simulate(0.5f);
    EXPECT_FALSE(w.button->active_self()) << "hidden until the next successful poll";
    w.videos.ready = true;
    // Brings the time since the result to 1.1 s, past the poll that resumes 1 s after it.
    w.simulate(0.6f);
    EXPECT_TRUE(w.button->active_self());
    // Hides the button even though a video is still ready.
    w.blink->Disable_Me();
    w.frames(1);
    EXPECT_FALSE(w.button->active_self());
}

TEST(Video_Ad_Button_Blink, PulsesBetweenOneAndMaxScaleEveryInterval) {
    OfferWorld w(true);
    w.videos.ready = true;
    w.simulate(2.05f);  // ready at 2 s; targets flipped at 0.5, 1, 1.5, 2: back to 1
    ASSERT_TRUE(w.button->active_self());
    w.simulate(0.47f);
    EXPECT_NEAR(w.button->transform().local_scale().x, 1.0f, 1e-3f);
    w.simulate(0.48f);  // target 1.5 since 2.5 s, eased at 10 per second
    // This bound and the one below stop 0.05 short of their targets, since the easing has to come
    // near a target but need not land on it.
    EXPECT_GT(w.button->transform().local_scale().x, 1.45f);
    w.simulate(0.5f);  // back towards 1
    EXPECT_LT(w.button->transform().local_scale().x, 1.05f);
}

}  // namespace
