/*
 * Checks how AudioClip loads and stores sound, how write_wav's output reads back, and how resample
 * changes the rate. The clip tests turn synthesised samples into files in a temporary directory
 * and load them again, or build a clip directly from values. The resampler tests work on plain
 * sample vectors and judge the result by its length, its level away from the ends and, for tones
 * that must survive, the frequency from zero crossings.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/resampler.h"
#include "engine/audio/wav_writer.h"
#include "engine/scene/content_error.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/kit/temp_dir.h"

namespace {

// Returns "(loaded)" when nothing is thrown, so that the caller's comparison fails with a readable
// text. Exceptions of other types pass through and fail the test themselves.
std::string load_error(const std::filesystem::path& file) {
    try {
        eng::AudioClip::load(file, 44100);
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(AudioClip, LoadsWavAndOggByContentAtTheRequestedRate) {
    kit::TempDir dir;
    const auto tone = mg_test::sine(500, 22050, 11025, 2);  // 0.5 s stereo at 22.05 kHz
    mg_test::WavLayout wav;
    wav.channels = 2;
    wav.sample_rate = 22050;
    std::vector<int16_t> pcm;
    // Scaling by 32767 keeps a full-scale 1.0 inside int16_t, which 32768 would not fit.
    for (float s : tone) pcm.push_back(static_cast<int16_t>(std::lround(s * 32767)));
    wav.data = mg_test::pcm16(pcm);
    mg_test::write_bytes(dir.path() / "tone.wav", mg_test::make_wav(wav));
    // An Ogg file with a misleading extension is still read as Ogg.
    mg_test::write_bytes(dir.path() / "tone.dat", mg_test::encode_ogg(tone, 2, 22050));

    for (const char* name : {"tone.wav", "tone.dat"}) {
        SCOPED_TRACE(name);
        auto clip = eng::AudioClip::load(dir.path() / name, 48000);
        EXPECT_EQ(clip->sample_rate(), 48000);
        EXPECT_EQ(clip->channels(), 2);
        // The length in seconds is kept: 11025 frames at 22050 Hz are 0.5 s, which is 24000 frames
        // at 48000 Hz.
        EXPECT_EQ(clip->frames(), 24000u);
        EXPECT_NEAR(clip->length(), 0.5, 1e-9);
        // Measured on the second channel. Samples merely relabelled with the new rate, not
        // converted, would read as about 1088 Hz.
        EXPECT_NEAR(mg_test::tone_frequency(clip->samples(), 2, 1, 48000), 500.0, 1.0);
    }
}

TEST(AudioClip, MissingOrForeignFilesNameTheFile) {
    kit::TempDir dir;
    mg_test::write_bytes(dir.path() / "notes.wav",
                         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
    mg_test::write_bytes(dir.path() / "empty.wav", {});
    // A directory with a sound file's name must be reported as missing, not as a file of the wrong
    // kind.
    std::filesystem::create_directories(dir.path() / "folder.wav");
    const std::pair<const char*, const char*> cases[] = {
        {"absent.wav", "no such sound file"},
        {"folder.wav", "no such sound file"},
        {"notes.wav", "not a WAV or Ogg Vorbis file"},
        {"empty.wav", "not a WAV or Ogg Vorbis file"},
    };
    for (const auto& [name, message] : cases) {
        const auto file = dir.path() / name;
        EXPECT_EQ(load_error(file), file.string() + ": " + message);
    }
}

TEST(AudioClip, HoldsSixteenBitsASampleClampedAndSilentWhereNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values are held in steps of 1/32768. 2.0 clamps to 32767 steps and -2.0 to -32768, which
    // reads back as exactly -1. Infinity becomes 0 like NaN instead of clamping, and 0.4 of a step
    // rounds to 0.
    eng::AudioClip clip("c", {0.5f, -0.25f, 2.0f, -2.0f, nan, inf, 1.0f / 32768, 0.4f / 32768}, 1,
                        1000);
    EXPECT_EQ(clip.held_bytes(), 8 * sizeof(int16_t));
    const float expected[] = {0.5f, -0.25f, 32767.0f / 32768, -1.0f, 0, 0, 1.0f / 32768, 0};
    // Exact comparison works because each expected value is a whole number of 1/32768 steps, which
    // a float holds without rounding.
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(clip.sample(i, 0), expected[i]) << i;
    EXPECT_EQ(clip.samples(), std::vector<float>(std::begin(expected), std::end(expected)));
}

TEST(AudioClip, WriterRoundTripsThroughTheDecoderWithinDither) {
    kit::TempDir dir;
    std::vector<float> samples = mg_test::sine(1234, 44100, 4410, 2, 0.9f);
    // Puts both ends of the range into the first frame, since the sine of amplitude 0.9 does not
    // reach them.
    samples[0] = 1.0f;
    samples[1] = -1.0f;
    eng::AudioClip clip("tone", samples, 2, 44100);
    eng::write_wav(dir.path() / "out.wav", clip);
    auto back = eng::AudioClip::load(dir.path() / "out.wav", 44100);
    const std::vector<float> read = back->samples();
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(read.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        // Held in 16 bits (half a step), written with dither (a step) at a full scale of 32767
        // (a step more at full scale).
        ASSERT_NEAR(read[i], samples[i], 3.5f / 32768) << i;
    // Nothing is left beside it from the write-then-rename.
    auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(entries, 1);
}

TEST(Resampler, KeepsPitchLevelAndLengthAcrossRates) {
    struct Case {
        int from, to;
        double hz;
    };
    // Both directions are covered, and each tone lies below half of the lower rate of its pair, so
    // the conversion has to keep it.
    for (Case c : {Case{22050, 44100, 440}, Case{44100, 48000, 3000}, Case{48000, 44100, 8000},
                   Case{48000, 22050, 100}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // As many frames as the input rate is exactly one second, so the output must have exactly
        // c.to frames.
        auto in = mg_test::sine(c.hz, c.from, static_cast<size_t>(c.from), 1, 0.5f);
        auto out = eng::resample(in, 1, c.from, c.to);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.to));
        EXPECT_NEAR(mg_test::tone_frequency(out, 1, 0, c.to), c.hz, c.hz * 1e-3);
        // Level in the middle, away from the edges' fade.
        double peak = 0;
        for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i)
            peak = std::max(peak, std::abs(double(out[i])));
        EXPECT_NEAR(peak, 0.5, 0.005);
    }
}

TEST(Resampler, DownsamplingFiltersWhatTheNewRateCannotHold) {
    // 15 kHz cannot exist at 22.05 kHz: left in, it would fold back to 7.05 kHz.
    auto in = mg_test::sine(15000, 48000, 48000, 1, 0.5f);
    auto out = eng::resample(in, 1, 48000, 22050);
    double peak = 0;
    for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i)
        peak = std::max(peak, std::abs(double(out[i])));
    // The input peak is 0.5, so at most a hundredth of it, -40 dB, may remain.
    EXPECT_LT(peak, 0.005);
}

TEST(Resampler, ConstantStaysConstantAndStereoStaysApart) {
    std::vector<float> in;
    // The channels get different values of opposite sign, so any leak or swap between them shows.
    for (int i = 0; i < 1000; ++i) in.insert(in.end(), {0.25f, -0.5f});
    auto out = eng::resample(in, 2, 32000, 44100);
    // 1000 frames * 44100 / 32000 = 1378.125, of which 1378 whole frames remain, with two samples
    // each.
    ASSERT_EQ(out.size(), 2u * 1378);
    // Leaves out 40 frames at each end, where the filter reaches past the input and the constant
    // need not hold.
    for (size_t f = 40; f + 40 < out.size() / 2; ++f) {
        ASSERT_NEAR(out[2 * f], 0.25f, 1e-4) << f;
        ASSERT_NEAR(out[2 * f + 1], -0.5f, 1e-4) << f;
    }
}

}  // namespace
