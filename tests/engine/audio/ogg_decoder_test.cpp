#include "engine/audio/ogg_decoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/content_error.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace {

double rms(const std::vector<float>& s, int channels, int channel) {
    double sum = 0;
    size_t n = s.size() / channels;
    for (size_t f = 0; f < n; ++f) sum += s[f * channels + channel] * s[f * channels + channel];
    return std::sqrt(sum / n);
}

TEST(OggDecoder, DecodesMonoAndStereoToneWithItsPitchLevelAndLength) {
    struct Case {
        int channels, rate;
        double hz;
    };
    for (Case c : {Case{1, 44100, 440.0}, Case{2, 48000, 1000.0}, Case{1, 22050, 220.0}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz");
        const size_t frames = static_cast<size_t>(c.rate) / 2;  // 0.5 s
        auto input = mg_test::sine(c.hz, c.rate, frames, c.channels, 0.5f);
        auto out = eng::decode_ogg(mg_test::encode_ogg(input, c.channels, c.rate), "tone.ogg");
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.sample_rate, c.rate);
        EXPECT_EQ(out.samples.size(), input.size());  // the end granule trims the last block
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_NEAR(mg_test::tone_frequency(out.samples, c.channels, ch, c.rate), c.hz,
                        c.hz * 0.005);
            EXPECT_NEAR(rms(out.samples, c.channels, ch), 0.5 / std::sqrt(2.0), 0.02);
        }
    }
}

TEST(OggDecoder, BrokenStreamsAreReportedNotCrashed) {
    const auto good = mg_test::encode_ogg(mg_test::sine(440, 44100, 44100 * 3), 1, 44100);
    std::vector<uint8_t> headers_only(good.begin(), good.begin() + 60);
    std::vector<uint8_t> garbage = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 500; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
    for (const auto& [bytes, name] :
         {std::pair{headers_only, "cut in the headers"}, {garbage, "garbage"}}) {
        SCOPED_TRACE(name);
        try {
            eng::decode_ogg(bytes, "music/bad.ogg");
            ADD_FAILURE() << "decoded a broken stream";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("music/bad.ogg: ", 0), 0u) << e.what();
        }
    }
    // Cut in the audio: what came before the cut still plays.
    std::vector<uint8_t> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto out = eng::decode_ogg(half, "half.ogg");
    EXPECT_GT(out.samples.size(), 4096u);
    EXPECT_LT(out.samples.size(), 44100u * 3);
}

TEST(OggDecoder, SurvivesFlippedBytesAnywhere) {
    const auto good = mg_test::encode_ogg(mg_test::sine(330, 44100, 8000), 1, 44100);
    for (size_t at = 0; at < good.size(); at += 7) {
        auto bad = good;
        bad[at] ^= 0x5A;
        try {
            auto out = eng::decode_ogg(bad, "flipped.ogg");
            for (float s : out.samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << "byte " << at;
        } catch (const eng::ContentError&) {
        }
    }
}

}  // namespace
