/*
 * Gives audio tests a world with a sound system, three sound files in a temporary folder and
 * helpers to start sources, step time and measure loudness. frames() steps the game, while heard()
 * takes samples straight from the mixer and uses them up, so listening twice gives two successive
 * stretches of sound. A test that changes something steps a frame before it listens.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/kit/test_world.h"

namespace mg_test {

using eng::AudioOutput;
using eng::AudioSource;
using eng::AudioSystem;

// Shared by the system and the clips written below, since the mixer refuses a clip at another
// rate.
inline constexpr int kRate = 8000;
inline constexpr float kFrame = 0.1f;  // seconds per test frame

// The kit's world with an audio system and a resource folder holding "beep" (1 s) and "blip" (0.25 s).
struct AudioWorld : kit::TestWorld {
    // The base is built before the members, so log() can already be used to set up `system`.
    explicit AudioWorld(AudioOutput output = AudioOutput::None) : system(log(), make_def(output)) {
        std::filesystem::create_directories(dir().path() / "sounds");
        eng::write_wav(dir().path() / "sounds/beep.wav",
                       eng::AudioClip("beep", mg_test::sine(440, kRate, kRate, 1, 0.5f), 1, kRate));
        eng::write_wav(dir().path() / "sounds/blip.wav",
                       eng::AudioClip("blip", std::vector<float>(kRate / 4, 0.5f), 1, kRate));
        // A bare 12-byte RIFF header with no chunks after it, so loading fails for want of a
        // format chunk.
        mg_test::write_bytes(dir().path() / "sounds/broken.wav",
                             {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'});
        world().resources().add_root(dir().path());
        world().add_system(&system);
    }
    // `system` is destroyed before the base that owns the world, so the world has to drop its
    // pointer here first.
    ~AudioWorld() override { world().remove_system(&system); }
    static eng::AudioSystemDef make_def(AudioOutput output) {
        eng::AudioSystemDef d;
        d.output = output;
        d.sample_rate = kRate;
        // Kept low so that three sources are enough to run out of voices.
        d.voices = 2;
        return d;
    }
    AudioSource& source(const std::string& clip, bool loop = false) {
        // Tests match this object name in error messages.
        auto* s = world().create_object("speaker").add_component<AudioSource>();
        s->clip.name = clip;
        s->loop = loop;
        return *s;
    }
    void frames(int n) { kit::TestWorld::frames(n, kFrame); }
    // Peak of the next `seconds` of mixed output (Manual output only).
    float heard(double seconds) {
        // Two floats a frame, as the output is stereo: 0.05 s is 400 frames and 800 floats. mix()
        // is given frames, hence the division by 2.
        std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
        system.mixer()->mix(out.data(), out.size() / 2);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    }
    // The same after letting a stop or mute fade out (10 ms).
    float heard_after_fade(double seconds) {
        // Called only to move the mixer on by 80 frames; the peak is dropped.
        heard(0.01);
        return heard(seconds);
    }
    size_t errors_containing(const std::string& text) const {
        return std::count_if(log().lines().begin(), log().lines().end(), [&](const std::string& l) {
            return l.rfind("error: ", 0) == 0 && l.find(text) != std::string::npos;
        });
    }

    AudioSystem system;
};

}  // namespace mg_test
