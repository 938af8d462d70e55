// Streamed clips read from their files as they play: the same samples as a whole decode, none of
// the file's bytes held, and a file gone or changed since load ending its playing quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"
#include "engine/audio/ogg_decoder.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/audio_world.h"
#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mg_test::kRate;

constexpr double kStream = eng::ClipLibrary::kStreamLongerThan;
const size_t kMusicFrames = static_cast<size_t>((kStream + 1.0) * kRate);

// Music long enough to be streamed, written to `file`.
void write_music(const fs::path& file, int channels) {
    mg_test::write_bytes(
        file,
        mg_test::encode_ogg(mg_test::sine(330, kRate, kMusicFrames, channels), channels, kRate));
}

// Every sample `clip` plays on voice 0 from `start`, the stream topped up between blocks of 256
// frames as the game's frames do.
std::vector<float> played(std::shared_ptr<const eng::AudioClip> clip, bool loop, size_t start,
                          size_t frames) {
    eng::MixerDef def;
    def.sample_rate = kRate;
    def.voices = 1;
    def.ramp_seconds = 0.0f;
    def.limit = 1.0f;
    eng::Mixer mixer(def);
    mixer.play(0, std::move(clip), 1.0f, loop, start);
    std::vector<float> out(frames * 2);
    for (size_t done = 0; done < frames; done += 256) {
        mixer.flush();
        mixer.mix(out.data() + done * 2, std::min<size_t>(256, frames - done));
    }
    return out;
}

TEST(ClipFile, StreamsTheSamplesOfAWholeDecodeOfTheSameFile) {
    struct Case {
        const char* what;
        int channels;
        bool loop;
        size_t start;
    };
    const Case cases[] = {{"stereo from the start, past its end", 2, false, 0},
                          {"mono", 1, false, 0},
                          {"looping across the end from late in it", 2, true, kMusicFrames - 5000}};
    kit::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / ("music" + std::to_string(c.channels) + ".ogg");
        write_music(file, c.channels);
        auto streamed = eng::AudioClip::load(file, kRate, kStream);
        auto whole = eng::AudioClip::load(file, kRate);
        ASSERT_TRUE(streamed->streamed());
        ASSERT_EQ(streamed->file(), file);
        ASSERT_FALSE(whole->streamed());
        EXPECT_EQ(streamed->frames(), whole->frames());
        const size_t frames = kMusicFrames + 3000;  // past the end: silence, or the loop
        const auto expect = played(whole, c.loop, c.start, frames);
        const auto got = played(streamed, c.loop, c.start, frames);
        for (size_t i = 0; i < got.size(); ++i)
            // Whole clips hold 16 bits a sample, the stream decodes to floats.
            ASSERT_NEAR(got[i], expect[i], 1.0f / 32768) << "sample " << i;
    }
}

TEST(ClipFile, AStreamedClipHoldsNoneOfItsFilesBytes) {
    kit::TempDir dir;
    const fs::path file = dir.path() / "music.ogg";
    write_music(file, 2);
    const auto bytes = fs::file_size(file);
    ASSERT_GT(bytes, 10000u);
    auto streamed = eng::AudioClip::load(file, kRate, kStream);
    ASSERT_TRUE(streamed->streamed());
    EXPECT_EQ(streamed->held_bytes(), 0u);
    EXPECT_TRUE(streamed->encoded().empty());
    EXPECT_EQ(streamed->stamp().size, bytes);
    // The measure counts what the other kinds hold.
    auto whole = eng::AudioClip::load(file, kRate);
    EXPECT_EQ(whole->held_bytes(), kMusicFrames * 2 * sizeof(int16_t));
    auto in_memory = std::make_shared<const eng::AudioClip>("m", std::vector<uint8_t>(bytes, 1),
                                                            kMusicFrames, 2, kRate);
    EXPECT_EQ(in_memory->held_bytes(), bytes);
}

// A source playing music whose file went or changed after it was loaded, as an unplugged card or
// an update under a running game would leave it.
TEST(ClipFile, AFileGoneOrChangedSinceLoadEndsItsPlayingWithOneErrorLine) {
    struct Case {
        const char* what;
        void (*change)(const fs::path&);
        const char* error;  // "" when it plays
    };
    const Case cases[] = {
        {"unchanged", [](const fs::path&) {}, ""},
        {"vanished", [](const fs::path& f) { fs::remove(f); }, "cannot be read (no such file)"},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "bytes, were"},
        {"rewritten in place",
         [](const fs::path& f) {
             fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(5));
         },
         "changed since it was loaded (rewritten)"},
        {"replaced by a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         "cannot be read (a folder, not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mg_test::AudioWorld w(mg_test::AudioOutput::Manual);
        const fs::path file = w.dir().path() / "music/music.ogg";
        fs::create_directories(file.parent_path());
        write_music(file, 2);
        w.world().resources().add_root(file.parent_path());
        eng::AudioSource& music = w.source("music");
        music.play();
        ASSERT_TRUE(music.loaded_clip() && music.loaded_clip()->streamed());
        c.change(file);
        w.frames(1);
        const bool fails = *c.error != '\0';
        EXPECT_EQ(music.is_playing(), !fails);
        EXPECT_EQ(w.heard(0.2) > 0.1f, !fails);
        EXPECT_EQ(w.log().error_count(), fails ? 1u : 0u);
        if (!fails) continue;
        EXPECT_EQ(w.errors_containing(file.string() + ": "), 1u);
        EXPECT_EQ(w.errors_containing(c.error), 1u) << w.log().lines().back();
        // Asked again, it ends again without another line; other sounds play on.
        music.play();
        eng::AudioSource& beep = w.source("beep");
        beep.play();
        w.frames(1);
        EXPECT_FALSE(music.is_playing());
        EXPECT_TRUE(beep.is_playing());
        EXPECT_GT(w.heard(0.2), 0.1f);
        EXPECT_EQ(w.log().error_count(), 1u);
        EXPECT_EQ(w.system.mixer()->streams(), 0u);
    }
}

}  // namespace
