/*
 * Keeps the playback state of one source, while the world's AudioSystem moves its time on. play
 * loads the clip if needed, resets the position and asks the system to follow the source. stop,
 * pause and unpause change only fields here; the system reads them at the end of the frame and
 * passes them to the mixer.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

MG_COMPONENT(AudioSource) {
    c.field(MG_F(clip))
        .field(MG_F(volume))
        .field(MG_F(loop))
        .field(MG_F(play_on_awake))
        .op(MG_F(play))
        .op(MG_F(stop))
        .op(MG_F(pause))
        .op(MG_F(unpause));
}

void AudioSource::on_create() {
    // Decoding at creation puts the cost (and any broken-file report) at scene load rather than
    // at the first shot.
    if (clip.empty()) return;
    if (auto* system = world().find_system<AudioSystem>()) {
        loaded_ = system->clip(world(), clip.name);
        loaded_name_ = clip.name;
    }
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::play() {
    // One flag serves all three misuses, so after the first is logged the others stay silent on
    // this source.
    auto warn_once = [this](const std::string& what) {
        if (warned_) return;
        warned_ = true;
        world().log().error("AudioSource on '" + object().name() + "': " + what);
    };
    AudioSystem* system = world().find_system<AudioSystem>();
    if (!system) return warn_once("no AudioSystem in the world, nothing is played");
    if (clip.empty()) return warn_once("no clip to play");
    if (!is_active_and_enabled()) return warn_once("disabled or inactive, cannot play");
    // The names are compared so that a clip changed at run time is picked up by the next play.
    if (!loaded_ || loaded_name_ != clip.name) {
        loaded_ = system->clip(world(), clip.name);
        loaded_name_ = clip.name;
    }
    if (!loaded_) return;  // the system reported the broken or missing file
    state_ = State::Playing;
    time_ = 0.0;
    // Raised before track, which stores one less so that the next update sees a new start.
    ++generation_;
    started_frame_ = world().time().frame_count;
    system->track(*this);
}

void AudioSource::stop() {
    state_ = State::Stopped;
    time_ = 0.0;
}

void AudioSource::pause() {
    // A stopped source stays stopped, so a later unpause cannot start it.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unpause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

}  // namespace eng
