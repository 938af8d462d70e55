#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/scene/handle.h"
#include "engine/scene/world_system.h"

namespace eng {

class AudioSource;
class Log;

// Where the mix goes.
enum class AudioOutput {
    None,    // headless: sources keep time, nothing is mixed
    Device,  // SDL's sound device; falls back to None, with one log line, when none opens
    Manual,  // the caller pulls mixer().mix() itself (tests, offline capture)
};

struct AudioSystemDef {
    AudioOutput output = AudioOutput::Device;
    AudioDeviceDef device;
    int sample_rate = 44100;  // without a device: the rate clips are decoded at
    int voices = 32;          // sounds at once; a source beyond them keeps time silently
};

// The world's sound: owns the clips, the mixer and the device, and moves every playing
// AudioSource along in frame_end (after the frame's updates and deferred destruction), handing
// starts, stops and volume changes to the mixer. Add it to the world before loading scenes:
//   eng::AudioSystem audio(log, {.output = headless ? eng::AudioOutput::None
//                                                   : eng::AudioOutput::Device});
//   world.add_system(&audio);
//
// Remove it from the world, or destroy the world, before destroying it. Game code reaches it
// with world().find_system<eng::AudioSystem>().
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(Log& log, AudioSystemDef def = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The master volume over every source, 0 (silent) to 1, default 1; clamped. Sources keep
    // playing, unheard, at 0. Reads back exactly what was set within range.
    float global_volume() const { return global_volume_; }
    void set_global_volume(float volume);

    bool has_device() const { return device_ != nullptr; }
    // While the game is away (in the background on a phone): the device stops calling for
    // sound, so nothing is heard and the mix stands still until resumed.
    void set_suspended(bool suspended);
    bool suspended() const { return suspended_; }
    // True while the sound card is being fed (false without a device or while suspended).
    bool device_playing() const { return device_ && device_->playing(); }
    // Forgets decoded clips no source holds (they load again on their next play). Returns how
    // many were let go.
    size_t free_unused_clips() { return clips_.drop_unused(); }
    int sample_rate() const { return clips_.sample_rate(); }
    // Null when the output is None (including a device that failed to open).
    Mixer* mixer() { return mixer_.get(); }

    // The clip for a resource name, loaded once. Null after reporting a content error (once
    // per name) naming the resource or the broken file.
    std::shared_ptr<const AudioClip> clip(World& world, const std::string& name);

    void frame_end(World& world) override;

private:
    friend class AudioSource;
    struct Tracked {
        Handle<AudioSource> source;
        int voice = -1;  // -1: all voices busy, keeping time only
        uint64_t generation = 0;
        bool paused = false;
        float volume = 0.0f;
        bool loop = false;
    };
    // AudioSource::play() registers here; the source is followed until it stops or dies.
    void track(AudioSource& source);
    // True while the source goes on playing.
    bool update(Tracked& t, double dt, uint64_t frame);
    void release(Tracked& t);
    int acquire_voice();

    Log& log_;
    float global_volume_ = 1.0f;
    ClipLibrary clips_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;  // after mixer_: closed first, so no callback outlives it
    std::vector<Tracked> tracked_;
    std::deque<int> free_voices_;  // oldest released first, so a fading voice is not cut short
    std::unordered_set<std::string> reported_streams_;  // one error line per broken file
    bool warned_voices_ = false;
    bool suspended_ = false;
};

}  // namespace eng
