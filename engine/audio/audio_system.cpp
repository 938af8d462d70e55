/*
 * Moves sources along once per frame, in frame_end(). Each tracked source is compared with the
 * state last noted for its voice, the differences go to the mixer, and then its clock advances by
 * the frame's unscaled time. That clock never reads the mixer, so timing is the same with no mixer
 * or no free voice. Voice numbers circulate between free_voices_ and the tracked entries: track()
 * takes one and release() gives it back.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/content_error.h"
#include "engine/scene/world.h"

namespace eng {

AudioSystem::AudioSystem(Log& log, AudioSystemDef def) : log_(log), clips_(def.sample_rate) {
    int channels = 2;
    if (def.output == AudioOutput::Device) {
        std::string error;
        device_ = AudioDevice::open(def.device, error);
        if (!device_) {
            log_.warning("No audio device (" + error + "); the game runs on without sound");
        } else {
            // Replaced before the mixer is made, so that clips, mixer and device share the rate
            // the device really opened with; update() leaves a clip at another rate unheard.
            clips_ = ClipLibrary(device_->sample_rate());
            channels = device_->channels();
        }
    }
    if (device_ || def.output == AudioOutput::Manual) {
        MixerDef mix;
        mix.sample_rate = clips_.sample_rate();
        mix.channels = channels;
        mix.voices = def.voices;
        mixer_ = std::make_unique<Mixer>(mix);
    }
    // Filled even without a mixer, so voices are handed out and run short the same way in a
    // headless run.
    for (int v = 0; v < def.voices; ++v) free_voices_.push_back(v);
    // Last, because the callback may pull from the mixer as soon as it starts.
    if (device_) device_->start(*mixer_);
}

AudioSystem::~AudioSystem() {
    device_.reset();  // the callback must stop before the mixer goes
    // Sources can outlive the system; with the flag cleared, a later track() by another system
    // accepts them.
    for (Tracked& t : tracked_)
        if (AudioSource* s = t.source.get()) s->tracked_ = false;
}

void AudioSystem::set_global_volume(float volume) {
    // Infinity and NaN both give silence; clamp alone would turn infinity into full volume and let
    // NaN through.
    global_volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (mixer_) mixer_->set_master_volume(global_volume_);
}

void AudioSystem::set_suspended(bool suspended) {
    suspended_ = suspended;
    if (device_) device_->set_paused(suspended);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(World& world, const std::string& name) {
    ClipLibrary::Result r = clips_.get(world.resources(), name);
    if (!r.clip && r.first_failure) world.report_content_error(r.error);
    return r.clip;
}

int AudioSystem::acquire_voice() {
    if (free_voices_.empty()) {
        if (!warned_voices_) log_.warning("All audio voices are busy; further sounds play unheard");
        warned_voices_ = true;
        return -1;
    }
    int v = free_voices_.front();
    free_voices_.pop_front();
    return v;
}

void AudioSystem::track(AudioSource& source) {
    if (source.tracked_) return;  // followed already; the raised generation restarts it
    source.tracked_ = true;
    Tracked t;
    t.source = Handle<AudioSource>(&source);
    // The one place a voice is asked for: a source that gets -1 stays unheard, even when
    // restarted, until it has left the list and is tracked again.
    t.voice = acquire_voice();
    // One behind on purpose, so the first update() sees a difference and starts the clip. At 0 the
    // unsigned value wraps round and still differs.
    t.generation = source.generation_ - 1;
    tracked_.push_back(t);
}

void AudioSystem::release(Tracked& t) {
    if (t.voice >= 0) {
        if (mixer_) mixer_->stop(t.voice);
        free_voices_.push_back(t.voice);
    }
    if (AudioSource* s = t.source.get()) s->tracked_ = false;
}

bool AudioSystem::update(Tracked& t, double dt, uint64_t frame) {
    AudioSource* s = t.source.get();
    if (!s || s->state_ == AudioSource::State::Stopped || !s->loaded_) return false;
    const std::shared_ptr<const AudioClip>& clip = s->loaded_;
    // When this is false the mixer calls are skipped, but the entry and the clock are kept up all
    // the same.
    const bool audible = mixer_ && t.voice >= 0 && clip->sample_rate() == mixer_->def().sample_rate;
    const bool paused = s->state_ == AudioSource::State::Paused;

    if (t.generation != s->generation_) {
        t.generation = s->generation_;
        t.volume = s->volume;
        t.loop = s->loop;
        // The voice starts unpaused, so a source played and paused within one frame is started
        // here and paused by the next block.
        t.paused = false;
        if (audible) {
            try {
                mixer_->play(t.voice, clip, s->volume, s->loop);
            } catch (const ContentError& e) {
                // A streamed file gone or changed since load: it ends here, as at its end.
                if (reported_streams_.insert(clip->name()).second) log_.error(e.what());
                s->state_ = AudioSource::State::Stopped;
                s->time_ = 0.0;
                return false;
            }
        }
    }
    if (paused != t.paused) {
        t.paused = paused;
        if (audible) paused ? mixer_->pause(t.voice) : mixer_->resume(t.voice);
    }
    if (s->volume != t.volume) {
        t.volume = s->volume;
        if (audible) mixer_->set_volume(t.voice, s->volume);
    }
    if (s->loop != t.loop) {
        t.loop = s->loop;
        if (audible) mixer_->set_loop(t.voice, s->loop);
    }
    // A clip started during this frame is heard from the end of it on, so its time starts now.
    if (paused || s->started_frame_ == frame) return true;

    s->time_ += dt;
    const double length = clip->length();
    if (s->time_ < length) return true;
    if (s->loop) {
        // Keeps the overshoot so that loops do not drift: with a 2 s clip, 1.99 plus 0.02 goes on
        // at 0.01. A frame longer than the clip also lands inside it, as 5.01 becomes 1.01.
        s->time_ = std::fmod(s->time_, length);
        return true;
    }
    s->state_ = AudioSource::State::Stopped;
    s->time_ = 0.0;
    return false;
}

void AudioSystem::frame_end(World& world) {
    const double dt = world.time().unscaled_delta;
    const uint64_t frame = world.time().frame_count;
    size_t kept = 0;
    for (size_t i = 0; i < tracked_.size(); ++i) {
        // Compacts the list in place and in order: kept never passes i, so no unvisited entry is
        // overwritten. If the second of three sources ends, its voice is released, the third moves
        // to index 1 and the list shrinks to two.
        if (update(tracked_[i], dt, frame))
            tracked_[kept++] = tracked_[i];
        else
            release(tracked_[i]);
    }
    tracked_.resize(kept);
    if (mixer_) mixer_->flush();
}

}  // namespace eng
