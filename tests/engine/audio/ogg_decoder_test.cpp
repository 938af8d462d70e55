/*
 * Encodes tones with libvorbis, decodes them again and checks format, pitch, level and length,
 * then damages the files to see how decoding fails. A file must either give samples within -1..1
 * or throw a ContentError whose text starts with the given file name; a cut in the audio part is
 * no error and yields what came before it. Whole-file decoding and reading block by block through
 * OggDecoder have to agree sample for sample.
 */
#include "engine/audio/ogg_decoder.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>

#include "engine/scene/content_error.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace {

// Works on one channel of interleaved samples. At least one frame is needed, as an empty vector
// would divide zero by zero and give NaN.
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
            // The codec is lossy, so samples cannot be compared one by one. Pitch may be off by
            // 0.5 %, which is 2.2 Hz at 440 Hz, and the level is checked by its RMS: 0.5 / sqrt(2)
            // is about 0.354 for a sine.
            EXPECT_NEAR(mg_test::tone_frequency(out.samples, c.channels, ch, c.rate), c.hz,
                        c.hz * 0.005);
            EXPECT_NEAR(rms(out.samples, c.channels, ch), 0.5 / std::sqrt(2.0), 0.02);
        }
    }
}

TEST(OggDecoder, BrokenStreamsAreReportedNotCrashed) {
    // Long enough for several audio pages: a page cut in two is lost whole.
    const auto good = mg_test::encode_ogg(mg_test::sine(440, 44100, 44100 * 12), 1, 44100);
    // The first page takes 58 bytes, 28 of page header and 30 of identification header, so this
    // stops just inside the second page.
    std::vector<uint8_t> headers_only(good.begin(), good.begin() + 60);
    // Begins with the Ogg capture pattern so that the first four bytes alone do not give it away
    // as another kind of file.
    std::vector<uint8_t> garbage = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 500; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
    for (const auto& [bytes, name] :
         {std::pair{headers_only, "cut in the headers"}, {garbage, "garbage"}}) {
        SCOPED_TRACE(name);
        try {
            eng::decode_ogg(bytes, "music/bad.ogg");
            ADD_FAILURE() << "decoded a broken stream";
        } catch (const eng::ContentError& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("music/bad.ogg: ", 0), 0u) << e.what();
        }
    }
    // Cut in the audio: what came before the cut still plays.
    std::vector<uint8_t> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto out = eng::decode_ogg(half, "half.ogg");
    // The lower bound shows that real audio came out before the cut, and the upper one that the
    // missing half was not made up.
    EXPECT_GT(out.samples.size(), 4096u);
    EXPECT_LT(out.samples.size(), 44100u * 12);
}

TEST(OggDecoder, SmallBlocksGiveTheSameSamplesAsDecodingWholeAndRewindStartsOver) {
    const auto file = mg_test::encode_ogg(mg_test::sine(523.25, 32000, 20000, 2), 2, 32000);
    const auto whole = eng::decode_ogg(file, "whole.ogg");
    eng::OggDecoder decoder(file, "blocks.ogg");
    ASSERT_EQ(decoder.channels(), 2);
    ASSERT_EQ(decoder.sample_rate(), 32000);
    // A block of 1 frame is the smallest possible. The 20000 frames are no multiple of 37 or 4096,
    // so those passes end on a partly filled block: 20 frames left over for 37, and 3616 for 4096.
    for (size_t block_frames : {1u, 37u, 4096u, 10000u}) {
        SCOPED_TRACE(std::to_string(block_frames) + " frames a block");
        std::vector<float> got, block(block_frames * 2);
        // read() counts frames, not floats, and returns 0 at the end. Only the first n * 2 floats
        // of the block are new; the rest may be left from the read before.
        while (size_t n = decoder.read(block)) {
            ASSERT_LE(n, block_frames);
            got.insert(got.end(), block.begin(), block.begin() + static_cast<long>(n * 2));
        }
        // Compared exactly, with no tolerance: block size must not change even the last bit of a
        // sample.
        EXPECT_EQ(got, whole.samples);
        EXPECT_EQ(decoder.read(block), 0u);  // the end stays the end
        // The same decoder serves all four block sizes, so each pass after the first also checks
        // that rewinding leaves nothing behind.
        decoder.rewind();
    }
}

// What a file loaded from disk can be: every one is refused with its name and the reason.
TEST(OggDecoder, TruncatedAndCorruptFilesGiveAContentErrorNamingTheFault) {
    // Short, so that the headers make up much of the file and a cut at a quarter of it still falls
    // in the setup header.
    const auto good = mg_test::encode_ogg(mg_test::sine(440, 44100, 4000), 1, 44100);
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    // Bytes changed inside the first page, its checksum made right again so that only the
    // Vorbis header is wrong.
    auto patched = [&](size_t at, std::string_view with) {
        auto b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        ogg_page page;
        page.header = b.data();
        // Byte 26 of an Ogg page holds the number of segments, and one length byte for each
        // follows the 27 fixed bytes. Their sum is the body size: for the first page, one segment
        // of 30 bytes after a 28-byte header.
        page.header_len = 27 + b[26];
        page.body = b.data() + page.header_len;
        page.body_len = 0;
        for (int i = 0; i < b[26]; ++i) page.body_len += b[27 + i];
        // Writes the new checksum into `b` through page.header. Without it the page would be
        // dropped as damaged and the Vorbis header never looked at.
        ogg_page_checksum_set(&page);
        return b;
    };
    // The identification header starts at byte 28 of the first page: type 1, "vorbis",
    // version (4 bytes), channels, rate.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // Offsets follow the layout above: the name at 29, the version at 35, the channel count at 39
    // and the rate at 40, lowest byte first. The rate needs a string_view with an explicit length,
    // because a plain literal would end at its first zero byte.
    const Case cases[] = {
        {"empty", {}, "not an Ogg Vorbis stream"},
        {"capture pattern only", {'O', 'g', 'g', 'S'}, "cut short"},
        {"cut in the first page", cut(40), "cut short"},
        {"cut in the setup header", cut(good.size() / 4), "cut short"},
        {"not Vorbis inside Ogg", patched(29, "VORBIS"), "not an Ogg Vorbis stream"},
        {"a later Vorbis version", patched(35, "\x01"), "invalid Vorbis header"},
        {"five channels", patched(39, "\x05"), "5 channels; only mono and stereo"},
        {"a rate of 8 Hz", patched(40, std::string_view("\x08\0\0\0", 4)),
         "sample rate 8 Hz is out of range"},
        {"headers and no audio", mg_test::encode_ogg({}, 1, 44100), "holds no samples"},
        // 42 KB that decode to 19 MB: a small file must not claim memory without bound.
        {"ten minutes and a second of silence",
         mg_test::encode_ogg(std::vector<float>(8000 * 601), 1, 8000), "longer than 10 minutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            eng::decode_ogg(c.bytes, "music/bad.ogg");
            ADD_FAILURE() << "decoded";
        } catch (const eng::ContentError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("music/bad.ogg: ", 0), 0u) << what;
            // The reason is checked as well as the name, so a file refused on the wrong grounds
            // fails the test.
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(OggDecoder, SurvivesFlippedBytesAnywhere) {
    const auto good = mg_test::encode_ogg(mg_test::sine(330, 44100, 8000), 1, 44100);
    // Every seventh byte keeps the run short while still reaching headers, page fields and audio
    // data.
    for (size_t at = 0; at < good.size(); at += 7) {
        // A fresh copy each time, so exactly one byte is wrong. XOR with a nonzero value is sure
        // to change it.
        auto bad = good;
        bad[at] ^= 0x5A;
        try {
            auto out = eng::decode_ogg(bad, "flipped.ogg");
            // Either outcome is fine, but a NaN fails this range check too, and an exception of
            // another type would fail the test.
            for (float s : out.samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << "byte " << at;
        } catch (const eng::ContentError&) {
        }
    }
}

}  // namespace
