/*
 * Opens an SDL output that stays paused until start hands it a mixer; from then on SDL's audio
 * thread pulls frames through callback. Each successful subsystem init is matched by one quit,
 * made by open when the device fails and by the destructor otherwise.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "engine/audio/mixer.h"

namespace eng {

std::unique_ptr<AudioDevice> AudioDevice::open(const AudioDeviceDef& def, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made before the SDL device because its address is the callback's userdata. It lives on the
    // heap, so the address stays the same when the pointer is returned.
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec want{};
    want.freq = def.sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(def.buffer_frames);
    want.callback = &AudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts format, channels and rate to what the hardware takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        // id_ is still 0, so the destructor does nothing and this is the one quit that matches the
        // init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    device->sample_rate_ = have.freq;
    device->channels_ = have.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "";
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::start(Mixer& mixer) {
    if (mixer.def().sample_rate != sample_rate_ || mixer.def().channels != channels_)
        throw std::invalid_argument("AudioDevice: mixer format does not match the device");
    // The lock keeps the callback from running while the pointer changes, which matters when start
    // is called again on a playing device.
    SDL_LockAudioDevice(id_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::set_paused(bool paused) {
    // Before start there is no mixer to pull from, so a resume must not set the device going.
    if (mixer_) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

bool AudioDevice::playing() const {
    return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_PLAYING;
}

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    if (!device->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    // `bytes` covers all channels: 4096 bytes of stereo float are 4096 / (4 * 2) = 512 frames.
    const size_t frames =
        static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(device->channels_));
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
