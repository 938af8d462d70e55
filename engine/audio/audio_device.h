#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Mixer;

struct AudioDeviceDef {
    // The rate the mixer runs at. SDL converts to the hardware's own rate on its side, so clips
    // recorded at this rate (all of the game's are 44.1 kHz) load without resampling: a minute
    // of stereo music takes about 0.3 s to resample, a stall when a scene's music starts.
    int sample_rate = 44100;
    int buffer_frames = 512;  // per callback: about 12 ms at 44.1 kHz
};

// The sound card, through SDL's audio callback: float stereo out at the asked rate.
// SDL picks the driver (SDL_AUDIODRIVER chooses one by name: "dummy" in CI, "disk" to capture
// the output to SDL_DISKAUDIOFILE). The callback runs on SDL's audio thread and only calls
// Mixer::mix.
class AudioDevice {
public:
    // Opens the default output, silent until start(). Returns nullptr with `error` set to SDL's
    // reason when no device opens.
    static std::unique_ptr<AudioDevice> open(const AudioDeviceDef& def, std::string& error);
    ~AudioDevice();  // stops the callback before returning
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    const std::string& driver() const { return driver_; }

    // Starts the callback pulling from `mixer`, whose rate and channels must match this
    // device's. The mixer must outlive the device.
    void start(Mixer& mixer);
    // Stops the callback (the sound card plays silence) until resumed; where the mix was, it
    // goes on. Only after start().
    void set_paused(bool paused);
    // Whether SDL is calling back for sound now.
    bool playing() const;

private:
    AudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t id_ = 0;
    int sample_rate_ = 0;
    int channels_ = 2;
    std::string driver_;
    Mixer* mixer_ = nullptr;
};

}  // namespace eng
