// Streamed clips: the length read from the Ogg pages, the choice to stream at load, and the
// mixer playing a stream as it would the decoded clip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/ogg_length.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/kit/temp_dir.h"

namespace {

constexpr int kStreamRate = 8000;

std::vector<float> tone(size_t frames, int channels = 2) {
    return mg_test::sine(440, kStreamRate, frames, channels);
}

std::shared_ptr<const eng::AudioClip> streamed(const std::vector<uint8_t>& ogg, int channels = 2) {
    const size_t frames = eng::decode_ogg(ogg, "t.ogg").samples.size() / channels;
    return std::make_shared<const eng::AudioClip>("t.ogg", ogg, frames, channels, kStreamRate);
}

eng::MixerDef stream_mixer_def() {
    eng::MixerDef d;
    d.sample_rate = kStreamRate;
    d.voices = 2;
    d.ramp_seconds = 0.0f;
    d.limit = 1.0f;
    return d;
}

// Mixes `frames` frames in blocks of 256, topping the streams up between blocks as the game's
// frames do.
std::vector<float> play(eng::Mixer& m, size_t frames) {
    std::vector<float> out;
    std::vector<float> block(256 * 2);
    for (size_t done = 0; done < frames; done += 256) {
        m.flush();
        m.mix(block.data(), 256);
        out.insert(out.end(), block.begin(), block.end());
    }
    out.resize(frames * 2);
    return out;
}

TEST(OggStreamFrames, ReadsTheLengthFromTheLastPageOrGivesUp) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool known;
    };
    const auto good = mg_test::encode_ogg(tone(12345), 2, kStreamRate);
    auto cut = good;
    cut.resize(40);  // inside the first page's body: no later page
    std::vector<uint8_t> wav = mg_test::make_wav({});
    const Case cases[] = {{"whole file", good, true},
                          {"cut inside the first page", cut, false},
                          {"not Ogg", wav, false},
                          {"empty", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frames = eng::ogg_stream_frames(c.bytes);
        EXPECT_EQ(frames.has_value(), c.known);
        if (c.known) {
            EXPECT_EQ(*frames, 12345u);
        }
    }
}

TEST(ClipStream, LoadStreamsOnlyLongOggAtTheMixerRate) {
    kit::TempDir dir;
    mg_test::write_bytes(dir.path() / "long.ogg",
                         mg_test::encode_ogg(tone(kStreamRate * 3), 2, kStreamRate));
    struct Case {
        double stream_longer_than;
        int rate;
        bool streamed;
    };
    for (const Case& c : {Case{2.0, kStreamRate, true}, Case{4.0, kStreamRate, false},
                          Case{-1.0, kStreamRate, false}, Case{2.0, kStreamRate * 2, false}}) {
        SCOPED_TRACE(std::to_string(c.stream_longer_than) + " s at " + std::to_string(c.rate));
        auto clip = eng::AudioClip::load(dir.path() / "long.ogg", c.rate, c.stream_longer_than);
        EXPECT_EQ(clip->streamed(), c.streamed);
        EXPECT_NEAR(clip->length(), 3.0, 0.01);
        EXPECT_EQ(clip->samples().empty(), c.streamed);
    }
}

TEST(ClipStream, MixerPlaysTheSameSamplesAsTheDecodedClipThenLetsGo) {
    const auto ogg = mg_test::encode_ogg(tone(5000), 2, kStreamRate);
    auto decoded = eng::decode_ogg(ogg, "t.ogg");
    auto whole = std::make_shared<const eng::AudioClip>("t", decoded.samples, 2, kStreamRate);
    eng::Mixer a(stream_mixer_def()), b(stream_mixer_def());
    a.play(0, whole, 0.8f, false);
    b.play(0, streamed(ogg), 0.8f, false);
    // Longer than the ring, so the stream must be topped up on the way; then past the end.
    const auto expect = play(a, 48000), got = play(b, 48000);
    ASSERT_EQ(expect.size(), got.size());
    for (size_t i = 0; i < got.size();
         ++i)  // Whole clips hold 16 bits a sample, the stream decodes to floats.
        ASSERT_NEAR(got[i], expect[i], 1.0f / 32768) << "sample " << i;
    EXPECT_EQ(b.streams(), 0u);  // ended: the audio side let go and flush freed it
}

TEST(ClipStream, LoopsAcrossTheEndAndStopsOnStop) {
    const auto ogg = mg_test::encode_ogg(tone(3000), 2, kStreamRate);
    auto decoded = eng::decode_ogg(ogg, "t.ogg");
    auto whole = std::make_shared<const eng::AudioClip>("t", decoded.samples, 2, kStreamRate);
    eng::Mixer a(stream_mixer_def()), b(stream_mixer_def());
    a.play(1, whole, 1.0f, true, 1000);
    b.play(1, streamed(ogg), 1.0f, true, 1000);
    const auto expect = play(a, 20000), got = play(b, 20000);
    for (size_t i = 0; i < got.size();
         ++i)  // Whole clips hold 16 bits a sample, the stream decodes to floats.
        ASSERT_NEAR(got[i], expect[i], 1.0f / 32768) << "sample " << i;
    EXPECT_EQ(b.streams(), 1u);
    b.stop(1);
    const auto after = play(b, 512);
    for (float v : after) EXPECT_EQ(v, 0.0f);
    b.flush();
    EXPECT_EQ(b.streams(), 0u);
}

TEST(ClipStream, AStarvedStreamGivesSilenceNotOldSound) {
    const auto ogg = mg_test::encode_ogg(tone(kStreamRate * 4), 2, kStreamRate);
    eng::ClipStream s(streamed(ogg), 0, false, 1024);  // a ring of 1024 frames, filled once
    float l = 0, r = 0;
    size_t taken = 0;
    while (s.next(l, r)) ++taken;
    EXPECT_EQ(taken, 1024u);
    EXPECT_FALSE(s.finished());  // more to come once the main thread decodes it
    s.refill();
    EXPECT_TRUE(s.next(l, r));
}

}  // namespace
