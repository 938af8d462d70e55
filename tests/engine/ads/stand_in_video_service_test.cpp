#include "engine/ads/stand_in_video_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/video_card_closer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "tests/kit/test_world.h"
#include "engine/ui/button.h"

namespace {

using eng::StandInAdsMode;
using eng::VideoResult;

constexpr float kDt = 1.0f / 60.0f;

// A world with the stand-in (and a silent audio system, whose volume the video borrows), stepped
// at a fixed frame time like the headless runner.
class VideoWorld {
public:
    // The world is given raw pointers to the two member systems, so they must stay where they are
    // for as long as they are registered.
    explicit VideoWorld(eng::StandInVideoDef def)
        : world_(kit_.world()),
          log_(kit_.log()),
          audio_(log_, silent()),
          videos_(log_, def) {
        world_.add_system(&audio_);
        world_.add_system(&videos_);
    }
    static eng::AudioSystemDef silent() {
        eng::AudioSystemDef def;
        def.output = eng::AudioOutput::None;
        return def;
    }
    // Takes both systems out in the reverse of the order they went in, while they are still alive.
    // The members are destroyed after this body, the service first and the test world last.
    ~VideoWorld() {
        world_.remove_system(&videos_);
        world_.remove_system(&audio_);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so float error cannot lose
    // one: 2.9 s gives 174 frames and 0.2 s gives 12.
    void simulate(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i)
            world_.step_frame(kDt);
    }
    // Steps until the handler has run; returns the seconds that took (capped at `limit`).
    float until_result(const std::optional<VideoResult>& result, float limit = 30.0f) {
        float t = 0.0f;
        // The limit keeps a handler that is never called from hanging the test; the caller then
        // finds the optional still empty. With a result already present no frame is stepped and 0
        // is returned.
        while (!result && t < limit) {
            world_.step_frame(kDt);
            t += kDt;
        }
        return t;
    }
    std::vector<std::string> video_lines() const {
        std::vector<std::string> out;
        // A matching line is kept from "video " onwards, so whatever the log puts in front of it
        // does not affect the comparisons.
        for (const std::string& l : log_.lines())
            if (l.find("video ") != std::string::npos) out.push_back(l.substr(l.find("video ")));
        return out;
    }

    // The kit has to be declared first: the references below are taken from it and the systems are
    // built on its log.
    kit::TestWorld kit_;
    eng::World& world_;
    eng::Log& log_;
    eng::AudioSystem audio_;
    eng::StandInVideoService videos_;
};

eng::StandInVideoDef def_for(StandInAdsMode mode) {
    eng::StandInVideoDef def;
    def.mode = mode;
    return def;
}

struct ModeCase {
    StandInAdsMode mode;
    VideoResult result;
    float seconds;  // from show to the handler, within a frame or two
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << int(c.mode) << ", result " << int(c.result);
}

class StandInModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StandInModes, ReadyAfterThreeSecondsThenTheModesResultInALaterFrame) {
    const ModeCase& c = GetParam();
    VideoWorld w(def_for(c.mode));
    // 174 frames stop just short of the three seconds; the 12 frames after them reach 3.1 s.
    w.simulate(2.9f);
    EXPECT_FALSE(w.videos_.is_ready("rewardedVideo"));
    w.simulate(0.2f);
    ASSERT_TRUE(w.videos_.is_ready("rewardedVideo"));

    std::optional<VideoResult> result;
    int calls = 0;
    ASSERT_TRUE(w.videos_.show("rewardedVideo", [&](VideoResult r) {
        result = r;
        ++calls;
    }));
    EXPECT_FALSE(result.has_value()) << "a handler never runs inside show()";
    EXPECT_FALSE(w.videos_.is_ready("rewardedVideo")) << "nothing is ready while a video plays";
    // The refused handler shares the counter, so the count of 1 at the end also proves that it was
    // dropped and not queued.
    EXPECT_FALSE(w.videos_.show("rewardedVideo", [&](VideoResult) { ++calls; }));

    w.world_.step_frame(kDt);
    // A failing video is expected to end after about one frame, so by now its time scale and
    // volume may already be restored.
    if (c.mode != StandInAdsMode::Fail) {
        EXPECT_EQ(w.world_.time().time_scale, 0.0f) << "the course stands still";
        EXPECT_EQ(w.audio_.global_volume(), 0.0f) << "the music is quiet";
    }
    // The count in until_result() begins after the frame stepped above, so that frame is added
    // back. A failure delivered in that very frame gives 0 + 1/60 s.
    float took = w.until_result(result) + kDt;
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.result);
    EXPECT_NEAR(took, c.seconds, 2 * kDt);
    EXPECT_EQ(w.world_.time().time_scale, 1.0f);
    EXPECT_EQ(w.audio_.global_volume(), 1.0f);

    w.simulate(2.9f);
    EXPECT_FALSE(w.videos_.is_ready("rewardedVideo"));
    w.simulate(0.2f);
    EXPECT_TRUE(w.videos_.is_ready("rewardedVideo")) << "ready again 3 s after the end";
    EXPECT_EQ(calls, 1);
    // The order matters: the refusal is logged between the start of the first video and its
    // result.
    std::vector<std::string> expected{
        "video rewardedVideo: shown", "video rewardedVideo: not ready",
        std::string("video rewardedVideo: ") + eng::video_result_name(c.result)};
    EXPECT_EQ(w.video_lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandInModes,
    ::testing::Values(ModeCase{StandInAdsMode::Ready, VideoResult::Finished, 15.0f},
                      ModeCase{StandInAdsMode::Skip, VideoResult::Skipped, 5.0f},
                      ModeCase{StandInAdsMode::Fail, VideoResult::Failed, kDt}));

TEST(StandInVideoService, NeverIsNeverReadyAndShowIsRefused) {
    VideoWorld w(def_for(StandInAdsMode::Never));
    w.simulate(30.0f);
    EXPECT_FALSE(w.videos_.is_ready("rewardedVideo"));
    bool called = false;
    EXPECT_FALSE(w.videos_.show("rewardedVideo", [&](VideoResult) { called = true; }));
    w.simulate(1.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(w.video_lines(), std::vector<std::string>{"video rewardedVideo: not ready"});
}

TEST(StandInVideoService, TheVideoClockIsUnscaledSoAPausedGameStillSeesItEnd) {
    VideoWorld w(def_for(StandInAdsMode::Ready));
    // Paused before the load as well, so both the three seconds of loading and the video itself
    // must run on unscaled time.
    w.world_.time().time_scale = 0.0f;
    w.simulate(3.1f);
    std::optional<VideoResult> result;
    ASSERT_TRUE(w.videos_.show("rewardedVideo", [&](VideoResult r) { result = r; }));
    w.until_result(result);
    EXPECT_EQ(result, VideoResult::Finished);
    EXPECT_EQ(w.world_.time().time_scale, 0.0f)
        << "the time scale from before the video comes back";
}

TEST(StandInVideoService, TheCardSurvivesSceneChangesAndItsCloseButtonSkipsAfterFiveSeconds) {
    eng::StandInVideoDef def = def_for(StandInAdsMode::Ready);
    def.show_card = true;
    VideoWorld w(def);
    w.simulate(3.1f);
    std::optional<VideoResult> result;
    ASSERT_TRUE(w.videos_.show("rewardedVideo", [&](VideoResult r) { result = r; }));
    w.simulate(1.0f);
    eng::Object* card = w.world_.find("Video Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(w.world_.find("Close Video"), nullptr) << "no close button before 5 s";
    w.videos_.close();  // too early: ignored
    w.world_.unload_scene_objects();
    // With the 1.0 s above this makes 5.2 s of video: past the five seconds the close button waits
    // for, and well short of the 15 s at which the video would finish by itself.
    w.simulate(4.2f);
    ASSERT_NE(w.world_.find("Video Card"), nullptr) << "the card outlives a scene change";
    eng::Object* close = w.world_.find("Close Video");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(result.has_value());
    ASSERT_TRUE(close->get_component<eng::Button>()->click());
    w.until_result(result);
    EXPECT_EQ(result, VideoResult::Skipped);
    // The result may arrive before the card object is gone, so six more frames are stepped before
    // looking for it.
    w.simulate(0.1f);
    EXPECT_EQ(w.world_.find("Video Card"), nullptr);
}

TEST(StandInAdsMode, ParsesTheFourWordsOnly) {
    EXPECT_EQ(eng::parse_stand_in_ads_mode("ready"), StandInAdsMode::Ready);
    EXPECT_EQ(eng::parse_stand_in_ads_mode("never"), StandInAdsMode::Never);
    EXPECT_EQ(eng::parse_stand_in_ads_mode("skip"), StandInAdsMode::Skip);
    EXPECT_EQ(eng::parse_stand_in_ads_mode("fail"), StandInAdsMode::Fail);
    // Matching is case-sensitive, and an unknown word gives no mode instead of a default one.
    EXPECT_EQ(eng::parse_stand_in_ads_mode("Ready"), std::nullopt);
    EXPECT_EQ(eng::parse_stand_in_ads_mode(""), std::nullopt);
}

}  // namespace
