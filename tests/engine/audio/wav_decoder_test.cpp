/*
 * Builds small WAV files in memory and checks what the decoder makes of them. A WavLayout
 * describes a file, make_wav turns it into bytes, and decode_wav gets those bytes with a name to
 * use in its messages. Good files are compared by channels, sample rate and interleaved float
 * samples. Broken ones must throw a ContentError that starts with the file name and contains the
 * fault. The last test decodes each shorter prefix of one good file.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/scene/content_error.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace {

using mg_test::make_wav;
using mg_test::WavLayout;

struct FormatCase {
    const char* name;
    WavLayout layout;
    std::vector<float> expected;  // interleaved
};

// Takes ints so the tables can mix character literals and numbers without casts. The iterator-pair
// constructor narrows each one to a byte.
std::vector<uint8_t> bytes(std::initializer_list<int> v) {
    return {v.begin(), v.end()};
}

// Sets four fields and leaves the rest at the WavLayout defaults, which the tests then change one
// by one.
WavLayout layout(uint16_t format, uint16_t channels, uint16_t bits, std::vector<uint8_t> data) {
    WavLayout s;
    s.format = format;
    s.channels = channels;
    s.bits = bits;
    s.data = std::move(data);
    return s;
}

TEST(WavDecoder, DecodesEverySupportedSampleFormat) {
    // 0xFFFE is the extensible format tag, which leaves the real sample format to the sub-format
    // field. This layout keeps the default sub_format and must decode as PCM: 16384 / 32768 = 0.5.
    WavLayout ext16 = layout(0xFFFE, 2, 16, mg_test::pcm16({16384, -16384}));
    WavLayout ext_float = layout(0xFFFE, 1, 32, mg_test::float32({0.25f}));
    // Sub-format 3 means IEEE float, so the same 32 bits must not be read as an integer.
    ext_float.sub_format = 3;
    WavLayout skip_junk = layout(1, 1, 16, mg_test::pcm16({-32768, 32767}));
    // RIFF pads odd-sized chunks to an even length. A reader that forgets the pad byte would look
    // for 'fmt ' one byte too early.
    skip_junk.junk_chunk_first = true;
    // Integers are divided by the size of their negative full scale, so -32768 gives -1 but 32767
    // falls just short of 1. For 24 bits the bytes are little-endian: 00 00 C0 is 0xC00000, which
    // sign-extends to -0x400000, and over 0x800000 that is -0.5.
    const FormatCase cases[] = {
        {"pcm8 mono, unsigned around 128",
         layout(1, 1, 8, bytes({0, 128, 255})),
         {-1.0f, 0.0f, 127 / 128.0f}},
        {"pcm16 stereo",
         layout(1, 2, 16, mg_test::pcm16({-32768, 16384, 0, 32767})),
         {-1.0f, 0.5f, 0.0f, 32767 / 32768.0f}},
        {"pcm24 mono, sign-extended",
         layout(1, 1, 24, bytes({0x00, 0x00, 0x40, 0x00, 0x00, 0xC0})),
         {0.5f, -0.5f}},
        {"pcm32 mono", layout(1, 1, 32, bytes({0, 0, 0, 0x40, 0, 0, 0, 0x80})), {0.5f, -1.0f}},
        {"float32, overshoot and NaN made safe",
         layout(3, 1, 32, mg_test::float32({0.75f, 1.5f, -2.0f, NAN})),
         {0.75f, 1.0f, -1.0f, 0.0f}},
        {"float64",
         layout(3, 1, 64,
                [] {
                    std::vector<uint8_t> b(16);
                    double v[2] = {-0.125, 0.5};
                    std::memcpy(b.data(), v, 16);
                    return b;
                }()),
         {-0.125f, 0.5f}},
        {"extensible PCM16 stereo", ext16, {0.5f, -0.5f}},
        {"extensible float", ext_float, {0.25f}},
        {"odd-sized chunk before fmt skipped", skip_junk, {-1.0f, 32767 / 32768.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = eng::decode_wav(make_wav(c.layout), "fixture.wav");
        EXPECT_EQ(out.channels, c.layout.channels);
        EXPECT_EQ(out.sample_rate, 44100);
        // The size check must stop the case here, because the loop indexes the decoded samples by
        // the expected count.
        ASSERT_EQ(out.samples.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(out.samples[i], c.expected[i], 1e-6f) << i;
    }
}

TEST(WavDecoder, RejectsBrokenFilesWithAMessageNamingFileAndFault) {
    // Starts from a valid mono 16-bit file with 8 data bytes and lets the caller spoil it, so the
    // reported fault can be traced to that edit.
    auto with = [](auto edit) {
        WavLayout s = layout(1, 1, 16, mg_test::pcm16({1, 2, 3, 4}));
        edit(s);
        return make_wav(s);
    };
    // An unedited file short of its last 3 bytes: the header still claims 8 data bytes and 5 are
    // left. The chunk starts at byte 36, after 12 bytes of RIFF header and 24 of 'fmt '.
    std::vector<uint8_t> cut = with([](WavLayout&) {});
    cut.resize(cut.size() - 3);
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}), "not a RIFF WAVE file"},
        {bytes({'R', 'I', 'F', 'F'}), "not a RIFF WAVE file"},
        {cut, "'data' chunk at byte 36 claims 8 bytes but only 5 remain"},
        {with([](WavLayout& s) { s.data_size_override = 1'000'000; }), "claims 1000000 bytes"},
        {with([](WavLayout& s) { s.with_fmt = false; }), "no 'fmt ' chunk"},
        {with([](WavLayout& s) { s.with_data = false; }), "no 'data' chunk"},
        {with([](WavLayout& s) { s.data.clear(); }), "holds no samples"},
        {with([](WavLayout& s) {
             s.channels = 6;
             // Six channels of 2 bytes make 12, so the block size agrees and the channel count is
             // the fault to report.
             s.block_align = 12;
         }),
         "6 channels; only mono and stereo"},
        {with([](WavLayout& s) { s.format = 2; }), "sample format 2 is not supported"},
        {with([](WavLayout& s) { s.bits = 12; }), "PCM with 12 bits per sample is not supported"},
        {with([](WavLayout& s) { s.format = 3; }),
         "float with 16 bits per sample is not supported"},
        {with([](WavLayout& s) { s.block_align = 3; }),
         "block size 3 does not match 1 channels of 16 bits"},
        {with([](WavLayout& s) { s.sample_rate = 0; }), "sample rate 0 Hz is out of range"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(message);
        try {
            eng::decode_wav(file, "sounds/broken.wav");
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "decoded a broken file";
        } catch (const eng::ContentError& e) {
            std::string what = e.what();
            // With start position 0, rfind can match only at the very beginning, which makes this
            // a prefix test.
            EXPECT_EQ(what.rfind("sounds/broken.wav: ", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

TEST(WavDecoder, SurvivesEveryTruncationOfAValidFile) {
    const auto whole =
        make_wav(layout(1, 2, 16, mg_test::pcm16({100, -100, 200, -200, 300, -300})));
    // Starts at zero bytes and stops one short of the full size, so cuts inside the headers and
    // inside the samples are both covered. The untouched file must then still give 3 frames of 2
    // channels, 6 samples.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_THROW(eng::decode_wav(part, "cut.wav"), eng::ContentError) << n << " bytes";
    }
    EXPECT_EQ(eng::decode_wav(whole, "whole.wav").samples.size(), 6u);
}

}  // namespace
