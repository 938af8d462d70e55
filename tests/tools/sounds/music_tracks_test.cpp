// The tracks of the two playlists, read back through the engine's decoder: each a minute or two
// long, each its own tune (not another one moved to a new key or tempo), each repeating without
// a click where its end runs into its start, all about equally loud.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/kit/emulation.h"
#include "tests/kit/param_name.h"
#include "tools/sounds/analysis.h"
#include "tools/sounds/mastering.h"
#include "tools/sounds/tune_similarity.h"

namespace {

constexpr int kMusicRate = 44100;

const char* const kTracks[] = {"music_menu",     "music_menu_waltz",       "music_menu_bossa",
                               "music_gameplay", "music_gameplay_calypso", "music_gameplay_jig"};

struct Track {
    std::shared_ptr<const eng::AudioClip> clip;
    std::vector<snd::ChromaFrame> chroma;
};

// Decoded and reduced once per run: six tracks of one to two minutes.
const Track& track(const std::string& name) {
    static std::map<std::string, Track> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Track t;
    t.clip = eng::AudioClip::load(std::string(MG_SOUNDS_DIR) + "/" + name + ".ogg", kMusicRate);
    t.chroma = snd::chroma(t.clip->samples(), t.clip->channels(), kMusicRate);
    return cache.emplace(name, std::move(t)).first->second;
}

// Played back `ratio` times as fast, as a tape would: `semitones` higher and quicker by as much.
std::vector<float> sped_up(const std::vector<float>& s, int channels, double semitones) {
    const double ratio = std::pow(2.0, semitones / 12.0);
    const size_t frames = s.size() / channels;
    std::vector<float> out;
    for (double at = 0; at + 1 < static_cast<double>(frames); at += ratio) {
        const auto i = static_cast<size_t>(at);
        const auto frac = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < channels; ++c)
            out.push_back(s[i * channels + c] * (1 - frac) + s[(i + 1) * channels + c] * frac);
    }
    return out;
}

// The same tune moved in key and tempo stays close; another tune does not. Between the two lies
// this line, with a wide margin either side (the measured values are in the messages).
constexpr double kSameTuneBelow = 0.2;

class MusicTrack : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicTrack, LastsAMinuteOrTwo) {
    const eng::AudioClip& c = *track(GetParam()).clip;
    EXPECT_EQ(c.channels(), 2);
    EXPECT_GE(c.length(), 60.0);
    EXPECT_LE(c.length(), 120.0);
}

TEST_P(MusicTrack, RepeatsWithoutAClick) {
    const eng::AudioClip& c = *track(GetParam()).clip;
    EXPECT_LT(snd::seam_sharpness(c.samples(), c.channels(), kMusicRate), 1.0);
}

// The measure itself must see a tune moved up three semitones and 19% faster as the same tune,
// in the right key: else the test of distinct tracks below would prove nothing.
TEST_P(MusicTrack, IsRecognisedMovedToAnotherKeyAndTempo) {
    const Track& t = track(GetParam());
    const auto moved = sped_up(t.clip->samples(), t.clip->channels(), 3.0);
    const auto m = snd::compare_tunes(t.chroma, snd::chroma(moved, t.clip->channels(), kMusicRate));
    EXPECT_LT(m.distance, kSameTuneBelow);
    EXPECT_EQ(m.semitones, 9) << "three semitones down is nine up";
}

INSTANTIATE_TEST_SUITE_P(Playlists, MusicTrack, ::testing::ValuesIn(kTracks),
                         [](const auto& info) { return kit::test_name(info.param); });

TEST(MusicTracks, EachIsItsOwnTuneInAnyKeyOrTempo) {
    MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION;
    for (size_t i = 0; i < std::size(kTracks); ++i)
        for (size_t j = i + 1; j < std::size(kTracks); ++j) {
            const auto m = snd::compare_tunes(track(kTracks[i]).chroma, track(kTracks[j]).chroma);
            EXPECT_GT(m.distance, kSameTuneBelow * 2)
                << kTracks[i] << " and " << kTracks[j] << " match at " << m.semitones
                << " semitones";
        }
}

TEST(MusicTracks, SitAtOneLoudness) {
    MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION;
    double quietest = 0, loudest = -200;
    for (const char* name : kTracks) {
        const eng::AudioClip& c = *track(name).clip;
        snd::Signal s(2, c.length());
        for (size_t f = 0; f < s.frames(); ++f)
            s.left()[f] = c.sample(f, 0), s.right()[f] = c.sample(f, 1);
        const double db = snd::loudness_db(s);
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    EXPECT_LT(loudest - quietest, 1.5) << "from " << quietest << " to " << loudest << " dB";
}

// The seam measure on sounds whose answer is known: a tone of whole periods joins smoothly, one
// cut mid-period jumps, and so does a steady hum that ends off zero.
struct SeamCase {
    const char* name;
    double periods;  // of a 441 Hz sine over the sound
    bool clicks;
};

void PrintTo(const SeamCase& c, std::ostream* os) {
    *os << c.name;
}

class SeamSharpness : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamSharpness, TellsASmoothJoinFromAJump) {
    const SeamCase& c = GetParam();
    const auto frames = static_cast<size_t>(c.periods * kMusicRate / 441.0);
    std::vector<float> s(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const double v = 0.3 * std::sin(2 * std::numbers::pi * 441.0 * double(f) / kMusicRate);
        s[2 * f] = s[2 * f + 1] = static_cast<float>(v);
    }
    const double sharp = snd::seam_sharpness(s, 2, kMusicRate);
    if (c.clicks)
        EXPECT_GT(sharp, 20.0);
    else
        EXPECT_LT(sharp, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Tones, SeamSharpness,
                         ::testing::Values(SeamCase{"whole_periods", 441, false},
                                           SeamCase{"half_period_over", 441.5, true},
                                           SeamCase{"quarter_period_over", 441.25, true}),
                         [](const auto& info) { return kit::test_name(info.param.name); });

}  // namespace
