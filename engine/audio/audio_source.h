#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

class AudioSystem;

// Plays one clip at a time, not positioned in space. Playback is kept in game time by the
// world's AudioSystem: is_playing() turns false once the clip's length has passed in unscaled
// frame time (music plays on while the game is paused), whether or not a sound device exists,
// so a headless run and a run with sound see the same thing.
//
// Disabling the component or deactivating its object stops it; play_on_awake plays it again on
// each activation. Needs an AudioSystem in the world; without one, play() logs an error once.
class AudioSource : public Component {
public:
    // --- designer-set ---
    ResourceRef clip;     // resource name of a WAV or Ogg file
    float volume = 1.0f;  // 0..1, clamped on use; may change while playing
    bool loop = false;    // may change while playing
    bool play_on_awake = false;

    static void describe(ClassBuilder<AudioSource>& c);

    // From the start of `clip`, loading it on first use. A clip that fails to load is reported
    // once as a content error and the source stays stopped.
    void play();
    void stop();
    void pause();    // keeps the position; is_playing() is false while paused
    void unpause();  // resumes after pause()

    bool is_playing() const { return state_ == State::Playing; }
    bool is_paused() const { return state_ == State::Paused; }
    // Seconds into the clip, 0 when stopped.
    double time() const { return time_; }
    // The clip play() loaded last (null before), and its length in seconds.
    const std::shared_ptr<const AudioClip>& loaded_clip() const { return loaded_; }

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    State state_ = State::Stopped;
    double time_ = 0.0;
    uint64_t generation_ = 0;  // raised by each play(), so a restart within a frame is seen
    uint64_t started_frame_ = 0;
    std::shared_ptr<const AudioClip> loaded_;
    std::string loaded_name_;
    bool tracked_ = false;  // in the system's list
    bool warned_ = false;   // a misuse was logged already
};

}  // namespace eng
