/*
 * Opens audio devices through SDL drivers chosen by environment variable: the disk driver, whose
 * file is read back to check the mix, the dummy driver, and a name that matches none. capture()
 * runs a small world in real time and returns what the device received, which the first two tests
 * examine for level, pitch and silence. The variables stay set for the whole process, so each test
 * has to set the driver before it opens a device.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/engine/audio/audio_world.h"

namespace {

using mg_test::AudioWorld;

// What SDL's disk driver wrote: float stereo frames, as the device was opened.
std::vector<float> read_raw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The integer division drops an incomplete float at the end of the file, and the copy below
    // then takes whole samples only.
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// Plays the looping 440 Hz "beep" (amplitude 0.5) for about half a second of real time through
// the disk driver at `global_volume`, and returns what reached the file.
std::vector<float> capture(float global_volume, int& rate) {
    kit::TempDir out_dir;
    const auto raw = out_dir.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        AudioWorld w(eng::AudioOutput::Device);
        EXPECT_TRUE(w.system.has_device());
        // ASSERT_TRUE cannot be used in a function that returns a value. The empty result fails
        // the caller's size check instead: with rate still 0 that is 0 > 0.
        if (!w.system.has_device()) return {};
        rate = w.system.sample_rate();
        w.system.set_global_volume(global_volume);
        w.source("beep", true).play();
        for (int i = 0; i < 30; ++i) {
            w.world().step_frame(1.0f / 60);
            // The driver takes samples in real time, so the loop has to pace itself: 30 sleeps of
            // 16 ms are about 0.48 s. Without them the device would close with hardly anything
            // written.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }  // closing the device flushes the file
    return read_raw(raw);
}

TEST(AudioDevice, DiskDriverReceivesTheMix) {
    int rate = 0;
    auto samples = capture(1.0f, rate);
    // A quarter of a second in stereo, 24000 samples at 48000 Hz. The check also keeps the start
    // of the tail below inside the vector.
    ASSERT_GT(samples.size(), static_cast<size_t>(rate / 4) * 2) << "less than 0.25 s was written";
    // The first buffers go out before the first frame hands over the sound; skip them.
    std::vector<float> tail(samples.end() - rate / 4 * 2, samples.end());
    double sum = 0, peak = 0;
    for (float s : tail) {
        sum += s * s;
        peak = std::max(peak, std::abs(double(s)));
    }
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Gaps in the output would
    // lower this while leaving the peak as it is.
    EXPECT_NEAR(std::sqrt(sum / tail.size()), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(peak, 0.5, 0.02);
    EXPECT_NEAR(mg_test::tone_frequency(tail, 2, 0, rate), 440.0, 2.0);
    EXPECT_NEAR(mg_test::tone_frequency(tail, 2, 1, rate), 440.0, 2.0);
}

TEST(AudioDevice, DiskDriverIsSilentAtGlobalVolumeZero) {
    int rate = 0;
    auto samples = capture(0.0f, rate);
    ASSERT_GT(samples.size(), static_cast<size_t>(rate / 4) * 2);
    // No part is skipped here: the volume was set before play(), so not even the first buffers may
    // carry sound.
    for (float s : samples) ASSERT_EQ(s, 0.0f);
}

TEST(AudioDevice, DummyDriverOpensForCi) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = eng::AudioDevice::open({}, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_EQ(device->channels(), 2);
    EXPECT_GT(device->sample_rate(), 0);
}

TEST(AudioDevice, WithoutADeviceTheGameRunsOnWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioWorld w(eng::AudioOutput::Device);
    EXPECT_FALSE(w.system.has_device());
    EXPECT_EQ(w.system.mixer(), nullptr);
    // Matches only at the start of a line, with or without the "warning: " prefix.
    size_t lines = 0;
    for (const auto& l : w.log().lines())
        lines += l.find("No audio device (") == 0 || l.find("warning: No audio device (") == 0;
    EXPECT_EQ(lines, 1u);
    auto& s = w.source("blip");
    s.play();
    // The clock needs no device: after three frames of 0.1 s the 0.25 s blip is at 0.2 s, and the
    // fourth takes it past its end.
    w.frames(3);
    EXPECT_TRUE(s.is_playing());
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
}

}  // namespace
