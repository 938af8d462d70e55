/*
 * Steps a small test world frame by frame and checks when an AudioSource plays, what time it
 * reports and what reaches the mix. The source's clock is driven by frames and runs without a
 * mixer, as in the default AudioWorld; AudioOutput::Manual adds a mixer whose output the tests
 * pull with heard(). A play counts from the end of its first frame, so n frames of 0.1 s leave the
 * source at (n - 1) * 0.1 s. Failures to play are checked through the errors in the log.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "tests/engine/audio/audio_world.h"
#include "tests/kit/fields.h"

namespace {

using eng::AudioOutput;
using eng::AudioSource;

using mg_test::AudioWorld;

TEST(AudioSource, IsPlayingEndsWhenTheClipLengthHasPassedWithoutAnyDevice) {
    AudioWorld w;
    ASSERT_EQ(w.system.mixer(), nullptr);
    AudioSource& s = w.source("beep");
    s.play();
    ASSERT_TRUE(s.is_playing());
    ASSERT_NEAR(s.loaded_clip()->length(), 1.0, 1e-9);
    w.frames(1);  // the frame it started in: time starts at its end
    EXPECT_EQ(s.time(), 0.0);
    w.frames(9);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.9, 1e-6);
    // The eleventh frame brings the time to 1.0 s. Reaching the clip's length is enough to end it,
    // and the time goes back to 0.
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.time(), 0.0);
}

TEST(AudioSource, KeepsTimeThroughPausesOfTheGameButNotOfItself) {
    AudioWorld w;
    AudioSource& music = w.source("beep", true);
    AudioSource& paused = w.source("beep");
    music.play();
    paused.play();
    w.world().time().time_scale = 0.0f;  // the game's pause menu: sound plays on
    w.frames(3);
    paused.pause();
    EXPECT_FALSE(paused.is_playing());
    EXPECT_TRUE(paused.is_paused());
    w.frames(30);
    paused.unpause();
    w.frames(2);
    // Three frames before the pause give 0.2 s, the 30 paused ones nothing, and the two after
    // unpause() another 0.2 s.
    EXPECT_NEAR(paused.time(), 0.4, 1e-6);
    EXPECT_TRUE(music.is_playing());  // looping: 3.4 s into a 1 s clip
    EXPECT_NEAR(music.time(), 0.4, 1e-6);
}

TEST(AudioSource, StopsWhenDisabledDeactivatedOrDestroyedAndPlaysOnAwake) {
    AudioWorld w(AudioOutput::Manual);
    AudioSource& a = w.source("beep", true);
    a.play();
    w.frames(1);
    EXPECT_GT(w.heard(0.05), 0.4f);
    a.object().set_active(false);
    EXPECT_FALSE(a.is_playing());
    w.frames(1);
    EXPECT_EQ(w.heard_after_fade(0.05), 0.0f);

    // Set before the object is reactivated, so that set_active(true) starts the sound with no call
    // of play().
    a.play_on_awake = true;
    a.object().set_active(true);
    EXPECT_TRUE(a.is_playing());
    w.frames(1);
    EXPECT_GT(w.heard(0.05), 0.4f);
    // From here on only the output is examined, not `a`, whose component goes with its object.
    w.world().destroy(a.object());
    w.frames(1);
    EXPECT_EQ(w.heard_after_fade(0.05), 0.0f);

    AudioSource& b = w.source("beep");
    b.set_enabled(false);
    // A disabled source refuses to play and logs an error naming its object; the request does not
    // start the sound.
    b.play();
    EXPECT_FALSE(b.is_playing());
    EXPECT_EQ(w.errors_containing("AudioSource on 'speaker': disabled or inactive, cannot play"),
              1u);
}

TEST(AudioSource, GlobalVolumeMutesTheMixButNotTheClock) {
    AudioWorld w(AudioOutput::Manual);
    AudioSource& s = w.source("blip");
    s.volume = 0.5f;
    s.play();
    w.frames(1);
    // The blip's amplitude of 0.5 times the source's volume of 0.5.
    EXPECT_NEAR(w.heard(0.02), 0.25f, 1e-3f);
    w.system.set_global_volume(0.0f);
    w.frames(1);
    EXPECT_EQ(w.heard_after_fade(0.05), 0.0f);
    EXPECT_TRUE(s.is_playing());
    // These make four frames since play(), which is 0.3 s on a clip of 0.25 s.
    w.frames(2);
    EXPECT_FALSE(s.is_playing());  // 0.25 s passed while muted; it does not wait
    EXPECT_EQ(w.system.global_volume(), 0.0f);
    w.system.set_global_volume(1.0f);
    EXPECT_EQ(w.system.global_volume(), 1.0f);  // exactly: the music player tests for 1
    // Out-of-range values must still leave a volume within 0 to 1. Comparisons with NaN are false,
    // so the two checks also show that NaN is not kept.
    for (float v : {-1.0f, 7.0f, NAN}) {
        w.system.set_global_volume(v);
        EXPECT_GE(w.system.global_volume(), 0.0f);
        EXPECT_LE(w.system.global_volume(), 1.0f);
    }
}

TEST(AudioSource, RestartAndClipChangeWithinOneFrame) {
    AudioWorld w;
    AudioSource& s = w.source("beep");
    s.play();
    w.frames(5);
    // The music player's pattern: stop, pick the next clip, play.
    s.stop();
    // Only the name changes here; the next play() has to look the clip up again, or the length
    // below would still be the 1 s of "beep".
    s.clip.name = "blip";
    s.play();
    w.frames(1);
    // The 0.4 s reached by the first clip must not carry over into the new play.
    EXPECT_EQ(s.time(), 0.0);
    EXPECT_NEAR(s.loaded_clip()->length(), 0.25, 1e-9);
    w.frames(3);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSource, MissingOrBrokenClipsAreReportedOnceAndNeverPlay) {
    AudioWorld w;
    const std::pair<const char*, const char*> cases[] = {
        {"nothing_here", "no sound named 'nothing_here' among the resources"},
        {"broken", "broken.wav: WAV has no 'fmt ' chunk"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        AudioSource& s = w.source(name);
        // Three plays here and one from a second source with the same clip name make four failures
        // but a single error, so the report is made once a clip, not once a source.
        for (int i = 0; i < 3; ++i) s.play();
        w.source(name).play();
        EXPECT_FALSE(s.is_playing());
        EXPECT_EQ(w.errors_containing(message), 1u);
    }
    EXPECT_EQ(w.world().content_error_count(), 2u);
}

TEST(AudioSource, MoreSourcesThanVoicesStillKeepTime) {
    AudioWorld w(AudioOutput::Manual);  // two voices
    std::vector<AudioSource*> sources;
    // Three sounds for two voices: one of them is left without a voice, yet all three must keep
    // the same time and end in the same frame.
    for (int i = 0; i < 3; ++i) sources.push_back(&w.source("blip"));
    for (auto* s : sources) s->play();
    w.frames(3);
    for (auto* s : sources) EXPECT_TRUE(s->is_playing());
    w.frames(1);
    for (auto* s : sources) EXPECT_FALSE(s->is_playing());
    // The voices came back: a new sound is heard.
    w.heard(1.0);
    w.source("blip").play();
    w.frames(1);
    EXPECT_GT(w.heard(0.05), 0.4f);
}

// Scene bindings and delayed calls drive a source by its operations' names: each call by name,
// then the frames after it, give this state (a frame is 0.1 s; time starts at the end of the
// frame a play begins in).
TEST(AudioSource, RegisteredFieldsAndOperations) {
    const eng::ClassInfo* info = eng::Registry::global().find("AudioSource");
    ASSERT_NE(info, nullptr);
    AudioWorld w;
    AudioSource& s = w.source("beep");
    struct Step {
        const char* op;
        int frames;
        bool playing, paused;
        double time;  // s
    };
    const Step steps[] = {
        {"play", 4, true, false, 0.3},    {"pause", 3, false, true, 0.3},
        {"unpause", 2, true, false, 0.5}, {"stop", 1, false, false, 0.0},
        {"play", 1, true, false, 0.0},
    };
    // The steps build on each other, so their order matters. unpause goes on from the 0.3 s kept
    // by pause and gains two full frames, 0.5 s, while the last play starts again from 0 and has
    // used up only its first frame.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.op);
        const eng::OperationInfo* op = info->find_operation(step.op);
        ASSERT_NE(op, nullptr);
        op->call(s, {});
        w.frames(step.frames);
        EXPECT_EQ(s.is_playing(), step.playing);
        EXPECT_EQ(s.is_paused(), step.paused);
        EXPECT_NEAR(s.time(), step.time, 1e-6);
    }
    // A field set by the name scene files use: looped, the 1 s beep plays on past its length.
    kit::set_field(s, "loop", true);
    // The last step left the time at 0, so 15 frames make 1.5 s, which is 0.5 s into the second
    // pass.
    w.frames(15);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
}

TEST(AudioSource, WithoutAnAudioSystemPlayReportsOnce) {
    kit::TestWorld t;
    eng::Log& log = t.log();
    // A bare TestWorld has no AudioSystem, unlike the AudioWorld of the other tests.
    auto* s = t.world().create_object("lonely").add_component<AudioSource>();
    s->clip.name = "beep";
    s->play();
    // The second call must not log again; the error count below stays at 1, so repeated plays do
    // not flood the log.
    s->play();
    EXPECT_FALSE(s->is_playing());
    ASSERT_EQ(log.error_count(), 1u);
    EXPECT_NE(log.lines().back().find("AudioSource on 'lonely': no AudioSystem"),
              std::string::npos);
}

}  // namespace
