// Checks the sounds the build synthesised, read back through the engine's
// own decoder: that each is there, clean (no clipping, no DC, no clicks at its ends) and
// sounds like what it is named (a short bright hit, a noisy crowd, a falling pitch, tonal
// music a minute long).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/kit/emulation.h"
#include "tools/sounds/analysis.h"

namespace {

constexpr int kRate = 44100;

bool is_music(const std::string& name) {
    return name.rfind("music", 0) == 0;
}

struct Loaded {
    std::shared_ptr<const eng::AudioClip> clip;
    snd::SoundStats stats;
};

// Decoded and measured once per test run: the music files are a minute each.
const Loaded& load(const std::string& name) {
    static std::map<std::string, Loaded> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Loaded l;
    const std::string base = std::string(MG_SOUNDS_DIR) + "/" + name;
    l.clip = eng::AudioClip::load(base + (is_music(name) ? ".ogg" : ".wav"), kRate);
    l.stats = snd::analyse(l.clip->samples(), l.clip->channels(), kRate);
    return cache.emplace(name, std::move(l)).first->second;
}

// Share of the energy that comes before `seconds`.
double energy_before(const eng::AudioClip& c, double seconds) {
    double all = 0, early = 0;
    for (size_t f = 0; f < c.frames(); ++f)
        for (int ch = 0; ch < c.channels(); ++ch) {
            const double v = c.sample(f, ch);
            all += v * v;
            if (f < seconds * kRate) early += v * v;
        }
    return early / all;
}

// Separate impacts: moments where the 2 ms peak jumps to three times the level of the 20 ms
// before it (silence before the start), above -30 dBFS, at least 16 ms apart.
int impacts(const eng::AudioClip& c) {
    const size_t w = kRate / 500;
    std::vector<double> env;
    for (size_t f = 0; f + w <= c.frames(); f += w) {
        double peak = 0;
        for (size_t i = f; i < f + w; ++i) peak = std::max(peak, std::abs(double(c.sample(i, 0))));
        env.push_back(peak);
    }
    int count = 0;
    size_t last = 0;
    for (size_t i = 0; i < env.size(); ++i) {
        double before = 0;  // silence before the start
        for (size_t k = i >= 10 ? i - 10 : 0; k < i; ++k) before += env[k] / 10;
        if (env[i] > 0.03 && env[i] > 3 * before && (count == 0 || i - last >= 8))
            ++count, last = i;
    }
    return count;
}

struct Expect {
    const char* name;
    int channels;
    double min_seconds, max_seconds;
};

const Expect kSounds[] = {
    {"ball_hit", 1, 0.2, 0.6},
    {"ball_in_hole", 1, 0.8, 1.6},
    {"applause", 2, 3.0, 6.0},
    {"ball_fall", 1, 0.9, 1.8},
    {"ball_bounce", 1, 0.15, 0.4},
    {"button_click", 1, 0.04, 0.15},
    {"level_failed", 2, 2.0, 5.0},
    {"music_menu", 2, 60.0, 120.0},
    {"music_menu_waltz", 2, 60.0, 120.0},
    {"music_menu_bossa", 2, 60.0, 120.0},
    {"music_gameplay", 2, 60.0, 120.0},
    {"music_gameplay_calypso", 2, 60.0, 120.0},
    {"music_gameplay_jig", 2, 60.0, 120.0},
};

TEST(SoundAssets, EveryFileIsThereCleanAndLevelled) {
    MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION;
    for (const Expect& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Loaded& l = load(e.name);
        const auto& st = l.stats;
        EXPECT_EQ(l.clip->channels(), e.channels);
        EXPECT_GE(st.seconds, e.min_seconds);
        EXPECT_LE(st.seconds, e.max_seconds);
        EXPECT_EQ(st.clipped, 0u);
        // The music is levelled by loudness instead (see music_tracks_test.cpp).
        if (!is_music(e.name)) {
            EXPECT_GT(snd::to_db(st.peak), -6.0) << "too quiet to sit with the others";
        }
        EXPECT_LT(snd::to_db(st.peak), -0.5) << "no headroom";
        EXPECT_LT(st.dc, 1e-3);
        // Begins and ends at rest, so starting or cutting it never clicks.
        const auto& s = l.clip->samples();
        for (int ch = 0; ch < e.channels; ++ch) {
            EXPECT_LT(std::abs(s[ch]), 0.01);
            EXPECT_LT(std::abs(s[s.size() - e.channels + ch]), 0.01);
        }
    }
}

TEST(SoundAssets, EffectsDieAwayBeforeTheirEnd) {
    for (const char* name : {"ball_hit", "ball_in_hole", "applause", "ball_fall", "ball_bounce",
                             "button_click", "level_failed"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(snd::to_db(load(name).stats.tail_rms), -50.0);
    }
}

// The wall's knock: one short impact, darker than the putter's click (wood, not steel).
TEST(SoundAssets, TheWallBounceIsOneShortDullKnock) {
    const Loaded &bounce = load("ball_bounce"), &hit = load("ball_hit");
    EXPECT_GT(energy_before(*bounce.clip, 0.08), 0.9);
    EXPECT_EQ(impacts(*bounce.clip), 1);
    EXPECT_LT(bounce.stats.centroid_hz, hit.stats.centroid_hz * 0.6);
}

TEST(SoundAssets, HitsAreShortAndBrightAndTheCupRattles) {
    const Loaded &hit = load("ball_hit"), &click = load("button_click"),
                 &cup = load("ball_in_hole");
    EXPECT_GT(energy_before(*hit.clip, 0.06), 0.9);
    EXPECT_GT(energy_before(*click.clip, 0.04), 0.9);
    EXPECT_GT(hit.stats.centroid_hz, 1500.0);
    EXPECT_EQ(impacts(*hit.clip), 1);
    EXPECT_GE(impacts(*cup.clip), 4) << "a drop, then bounces";
}

TEST(SoundAssets, CrowdIsNoisyAndWideMusicIsTonal) {
    MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION;
    const Loaded& crowd = load("applause");
    EXPECT_GT(crowd.stats.flatness, 0.08);
    EXPECT_GT(crowd.stats.centroid_hz, 1000.0);
    for (const Expect& e : kSounds) {
        if (!is_music(e.name) && std::string(e.name) != "level_failed") continue;
        const char* name = e.name;
        SCOPED_TRACE(name);
        const Loaded& m = load(name);
        EXPECT_LT(m.stats.flatness, 0.03) << "notes, not noise";
        EXPECT_GT(snd::to_db(m.stats.rms), -26.0);
        EXPECT_LT(snd::to_db(m.stats.rms), -14.0);
    }
    // Stereo that is not two copies of one channel.
    for (const Expect& e : kSounds) {
        if (!is_music(e.name) && std::string(e.name) != "applause") continue;
        const char* name = e.name;
        SCOPED_TRACE(name);
        const Loaded& l = load(name);
        const auto& s = l.clip->samples();
        double diff = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            diff = std::max(diff, std::abs(double(s[i] - s[i + 1])));
        EXPECT_GT(diff, 0.05);
    }
}

TEST(SoundAssets, TheFallFallsInPitch) {
    const Loaded& fall = load("ball_fall");
    const auto& s = fall.clip->samples();
    const double early = snd::centroid_between(s, 1, kRate, 0.0, 0.35);
    const double late = snd::centroid_between(s, 1, kRate, 0.5, 0.9);
    EXPECT_GT(early, 1.8 * late);
}

TEST(SoundAssets, MusicLoopsWithoutAJumpInLevel) {
    MG_SKIP_FILE_ANALYSIS_UNDER_EMULATION;
    for (const Expect& e : kSounds) {
        if (!is_music(e.name)) continue;
        SCOPED_TRACE(e.name);
        const Loaded& m = load(e.name);
        // The last and first second sit at a similar level, so the loop does not lurch.
        const auto& c = *m.clip;
        auto level = [&](size_t from, size_t to) {
            double e = 0;
            for (size_t f = from; f < to; ++f)
                e += c.sample(f, 0) * c.sample(f, 0) + c.sample(f, 1) * c.sample(f, 1);
            return 10 * std::log10(e / (2.0 * (to - from)));
        };
        EXPECT_NEAR(level(0, kRate), level(c.frames() - kRate, c.frames()), 6.0);
    }
}

}  // namespace
