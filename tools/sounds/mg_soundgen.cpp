// Writes the game's sounds into a folder (effects as 16-bit WAV, music as Ogg Vorbis) and
// prints what each one measures. Exits non-zero, writing nothing more, if a sound clips or carries
// DC.
//
//   mg_soundgen build/assets/sounds
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_writer.h"
#include "engine/audio/wav_writer.h"
#include "tools/sounds/analysis.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/music.h"

namespace {

struct Sound {
    const char* name;
    std::function<snd::Signal()> make;
    bool ogg = false;  // music: Ogg Vorbis, streamed by the game; effects stay PCM
};

const Sound kSounds[] = {
    {"ball_hit", snd::ball_hit},
    {"ball_in_hole", snd::ball_in_hole},
    {"applause", snd::applause},
    {"ball_fall", snd::ball_fall},
    {"ball_bounce", snd::ball_bounce},
    {"button_click", snd::button_click},
    {"level_failed", snd::level_failed},
    {"music_menu", snd::menu_tune, true},
    {"music_menu_waltz", snd::waltz_tune, true},
    {"music_menu_bossa", snd::bossa_tune, true},
    {"music_gameplay", snd::gameplay_tune, true},
    {"music_gameplay_calypso", snd::calypso_tune, true},
    {"music_gameplay_jig", snd::jig_tune, true},
};

// A sound made, measured and, for music, encoded: the slow parts, done for every sound at once.
struct Made {
    snd::Signal signal{1, 0.0};
    std::vector<float> samples;  // interleaved
    snd::SoundStats stats;
    std::vector<uint8_t> ogg;  // music only
};

Made make(const Sound& s) {
    Made m;
    m.signal = s.make();
    m.samples = m.signal.interleaved();
    m.stats = snd::analyse(m.samples, m.signal.channels(), snd::kRate);
    if (s.ogg) m.ogg = eng::encode_ogg_vorbis(m.samples, m.signal.channels(), snd::kRate);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot create the folder (%s)\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    std::printf("%-23s %6s %3s %7s %7s %9s %5s %8s %6s\n", "sound", "sec", "ch", "peak", "rms",
                "dc", "clip", "centroid", "flat");
    // Each sound is independent: make them all at once, then check and write them in order.
    std::vector<std::future<Made>> made;
    const auto started = std::chrono::steady_clock::now();
    for (const Sound& s : kSounds) made.push_back(std::async(std::launch::async, make, s));
    for (size_t i = 0; i < made.size(); ++i) {
        const Sound& s = kSounds[i];
        Made m;
        try {
            m = made[i].get();
        } catch (const std::exception& e) {  // a slip in a written part, say
            std::fprintf(stderr, "%s: %s\n", s.name, e.what());
            return 1;
        }
        const snd::SoundStats& st = m.stats;
        std::printf("%-23s %6.2f %3d %7.1f %7.1f %9.6f %5zu %8.0f %6.3f\n", s.name, st.seconds,
                    m.signal.channels(), snd::to_db(st.peak), snd::to_db(st.rms), st.dc, st.clipped,
                    st.centroid_hz, st.flatness);
        if (st.clipped > 0 || st.peak > 0.99 || st.dc > 1e-3) {
            std::fprintf(stderr, "%s: clips or carries DC; not written\n", s.name);
            return 1;
        }
        try {
            if (s.ogg) {
                eng::write_sound_file(out / (std::string(s.name) + ".ogg"), m.ogg);
                // The game looks for a WAV first: an old one must not hide the new file.
                std::filesystem::remove(out / (std::string(s.name) + ".wav"));
            } else {
                eng::write_wav(out / (std::string(s.name) + ".wav"), m.samples, m.signal.channels(),
                               snd::kRate);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    std::printf("made in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return 0;
}
