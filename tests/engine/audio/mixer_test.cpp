#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#define EXPECT_MIXED_EQ(a, b) EXPECT_NEAR(a, b, 2 * kMixerPcmStep)

namespace {

using eng::AudioClip;
using eng::Mixer;
using eng::MixerDef;

constexpr int kMixRate = 1000;  // small numbers keep the expected buffers readable
// Clips hold 16-bit samples: what comes out may differ from the floats put in by this much for
// each voice at full volume.
constexpr float kMixerPcmStep = 1.0f / 32768;

std::shared_ptr<const AudioClip> clip(std::vector<float> samples, int channels = 1) {
    return std::make_shared<const AudioClip>("test", std::move(samples), channels, kMixRate);
}
std::shared_ptr<const AudioClip> constant(float value, size_t frames, int channels = 1) {
    return clip(std::vector<float>(frames * channels, value), channels);
}

MixerDef def(int channels = 1, float ramp_seconds = 0.0f) {
    MixerDef d;
    d.sample_rate = kMixRate;
    d.channels = channels;
    d.voices = 4;
    d.ramp_seconds = ramp_seconds;
    return d;
}

std::vector<float> mix(Mixer& m, size_t frames) {
    std::vector<float> out(frames * m.def().channels, 123.0f);  // must be overwritten
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, SumsVoicesScaledByTheirVolumes) {
    Mixer m(def());
    m.play(0, constant(0.5f, 100), 0.5f, false);
    m.play(1, constant(-0.2f, 100), 1.0f, false);
    m.play(2, constant(0.8f, 100), 0.25f, false);
    for (float s : mix(m, 10)) EXPECT_MIXED_EQ(s, 0.25f - 0.2f + 0.2f);
    m.set_volume(1, 0.0f);
    for (float s : mix(m, 10)) EXPECT_MIXED_EQ(s, 0.45f);
}

TEST(Mixer, LoudSumsAreLimitedNeverClipped) {
    Mixer m(def());
    for (int v = 0; v < 4; ++v) m.play(v, constant(0.8f, 2000), 1.0f, false);  // 3.2 in sum
    auto out = mix(m, 1000);
    // A sum of 3.2 has to be scaled by about 0.28 to stay under the 0.9 limit. The lower bound
    // catches a limiter that turns the sound down too far.
    for (float s : out) {
        ASSERT_LE(s, 0.9f + 1e-6f);
        ASSERT_GT(s, 0.85f);  // turned down, not flattened to silence
    }
    // Once the loud part ends the limiter lets go within about its release time.
    m.stop(1);
    m.stop(2);
    m.stop(3);
    m.set_volume(0, 0.5f);
    // Voice 0 has 1000 of its 2000 frames left, just enough for this mix, so the last sample is
    // still 0.8 * 0.5 = 0.4.
    auto later = mix(m, 1000);
    EXPECT_NEAR(later.back(), 0.4f, 1e-3f);
}

TEST(Mixer, LoopingWrapsAndOneShotsEndInSilence) {
    Mixer m(def());
    m.play(0, clip({0.1f, 0.2f, 0.3f}), 1.0f, true);
    m.play(1, clip({0.5f, 0.5f}), 1.0f, false);
    const std::vector<float> expected = {0.6f, 0.7f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    auto out = mix(m, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_MIXED_EQ(out[i], expected[i]) << i;
    // Turning looping off lets the loop finish its pass, then stop.
    m.set_loop(0, false);
    out = mix(m, 4);
    const std::vector<float> tail = {0.2f, 0.3f, 0.0f, 0.0f};
    for (size_t i = 0; i < tail.size(); ++i) EXPECT_MIXED_EQ(out[i], tail[i]) << i;
}

TEST(Mixer, StartFramePauseAndResumeKeepThePosition) {
    Mixer m(def());
    std::vector<float> ramp;
    for (int i = 0; i < 20; ++i) ramp.push_back(i * 0.01f);
    m.play(0, clip(ramp), 1.0f, false, 5);
    EXPECT_MIXED_EQ(mix(m, 1)[0], 0.05f);
    m.pause(0);
    for (float s : mix(m, 5)) EXPECT_EQ(s, 0.0f);
    m.resume(0);
    auto out = mix(m, 2);
    EXPECT_MIXED_EQ(out[0], 0.06f);
    EXPECT_MIXED_EQ(out[1], 0.07f);
}

TEST(Mixer, StopAndMasterVolumeFadeRatherThanClick) {
    Mixer m(def(1, 0.01f));  // 10 frames of ramp
    m.play(0, constant(0.5f, 1000), 1.0f, true);
    EXPECT_MIXED_EQ(mix(m, 5)[4], 0.5f);  // starts at full level, no fade in
    m.stop(0);
    auto out = mix(m, 20);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_GT(out[0], 0.4f);
    EXPECT_EQ(out[15], 0.0f);

    m.play(1, constant(0.5f, 1000), 1.0f, true);
    m.set_master_volume(0.0f);
    out = mix(m, 20);
    EXPECT_GT(out[0], 0.4f);
    for (size_t i = 10; i < out.size(); ++i) EXPECT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(m.master_volume(), 0.0f);
}

TEST(Mixer, MasterVolumeZeroSilencesEverything) {
    Mixer m(def(2));
    m.set_master_volume(0.0f);
    m.play(0, constant(0.7f, 100, 2), 1.0f, false);
    m.play(1, constant(-0.9f, 100), 1.0f, true);
    for (float s : mix(m, 50)) EXPECT_EQ(s, 0.0f);
    m.set_master_volume(1.0f);
    auto out = mix(m, 50);
    EXPECT_MIXED_EQ(out[98], -0.2f);
}

TEST(Mixer, MutingFadesWhatPlaysAndSilencesWhatStartsAfter) {
    Mixer m(def(1, 0.01f));  // 10 frames of ramp
    m.play(0, constant(0.25f, 1000), 1.0f, true);
    mix(m, 5);
    // The sound switch goes off and a hit is played in the same frame.
    m.set_master_volume(0.0f);
    m.play(1, constant(0.5f, 1000), 1.0f, true);
    auto out = mix(m, 20);
    EXPECT_NEAR(out[0], 0.225f, 1e-6f);  // only the first voice, on its way down
    for (size_t i = 10; i < out.size(); ++i) EXPECT_EQ(out[i], 0.0f) << i;
    m.set_volume(0, 1.0f);  // a source's own volume does not unmute it
    for (float s : mix(m, 20)) EXPECT_EQ(s, 0.0f);
    // Unmuting brings both back, faded in.
    m.set_master_volume(1.0f);
    out = mix(m, 20);
    EXPECT_LT(out[0], 0.1f);
    EXPECT_MIXED_EQ(out[19], 0.75f);
}

TEST(Mixer, ChannelLayouts) {
    struct Case {
        int clip_channels, out_channels;
        std::vector<float> clip, expected;
    };
    const Case cases[] = {
        {1, 2, {0.3f, -0.1f}, {0.3f, 0.3f, -0.1f, -0.1f}},  // mono on both sides
        {2, 2, {0.2f, -0.4f, 0.1f, 0.5f}, {0.2f, -0.4f, 0.1f, 0.5f}},
        {2, 1, {0.2f, -0.4f, 0.1f, 0.5f}, {-0.1f, 0.3f}},  // folded down
    };
    for (const auto& c : cases) {
        Mixer m(def(c.out_channels));
        m.play(0, clip(c.clip, c.clip_channels), 1.0f, false);
        auto out = mix(m, 2);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_MIXED_EQ(out[i], c.expected[i]);
    }
}

TEST(Mixer, CommandsBeyondTheQueueWaitInOrderUntilFlushed) {
    Mixer m(def());
    // Far more commands than the queue holds; the last word must win.
    for (int i = 0; i < 5000; ++i) m.set_volume(0, i % 2 ? 0.5f : 0.25f);
    m.play(0, constant(1.0f, 10000), 0.1f, true);
    for (int i = 0; i < 3000; ++i) m.set_volume(0, (i % 10) / 10.0f);
    m.set_volume(0, 0.75f);
    for (int round = 0; round < 20; ++round) {
        mix(m, 1);
        m.flush();
    }
    EXPECT_MIXED_EQ(mix(m, 1)[0], 0.75f);
}

TEST(Mixer, RefusesClipsAtAnotherRateAndVoicesOutOfRange) {
    Mixer m(def());
    // Refused because the mixer runs at 1000 Hz and does not convert rates.
    auto wrong = std::make_shared<const AudioClip>("hi", std::vector<float>(10, 0.1f), 1, 44100);
    EXPECT_THROW(m.play(0, wrong, 1.0f, false), std::invalid_argument);
    // Voice 4 is the first index past the end. These errors are thrown by the call itself and not
    // left for a later mix().
    EXPECT_THROW(m.play(4, constant(0.1f, 10), 1.0f, false), std::invalid_argument);
    EXPECT_THROW(m.stop(-1), std::invalid_argument);
}

}  // namespace
