/*
 * Mixes voices to one buffer, with the main thread describing changes and the audio thread
 * carrying them out. Each public control becomes a Command that send puts in the queue or the
 * backlog; mix drains the queue through apply, adds up the active voices and limits the sum.
 * Voices change gain only by moving towards a target, so stop and pause finish later, inside
 * mix_voice. Streams are created and destroyed on the main thread, and the released flag tells it
 * when the audio thread is done with one.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

float clamp_volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

Mixer::Mixer(MixerDef def) : def_(def) {
    if (def_.channels != 1 && def_.channels != 2)
        throw std::invalid_argument("Mixer: 1 or 2 channels");
    if (def_.sample_rate <= 0 || def_.voices <= 0)
        throw std::invalid_argument("Mixer: bad rate or voices");
    const float ramp_frames = def_.ramp_seconds * static_cast<float>(def_.sample_rate);
    // At the defaults, 0.005 s at 44100 Hz is 220.5 frames, so a gain moves about 0.0045 per frame
    // and a fade from 1 to 0 takes 221 frames. A ramp shorter than one frame jumps at once.
    ramp_step_ = ramp_frames >= 1.0f ? 1.0f / ramp_frames : 1.0f;
    const float release_frames =
        std::max(1.0f, def_.release_seconds * static_cast<float>(def_.sample_rate));
    // Multiplied in once per frame, this leaves about 37% of the envelope after release_seconds,
    // 3528 frames at the defaults.
    release_coeff_ = std::exp(-1.0f / release_frames);
    voices_.resize(static_cast<size_t>(def_.voices));
    voice_streams_.resize(static_cast<size_t>(def_.voices), nullptr);
}

// --- main thread -------------------------------------------------------------------------------

void Mixer::send(const Command& c) {
    if (c.voice < 0 || c.voice >= def_.voices)
        throw std::invalid_argument("Mixer: voice " + std::to_string(c.voice) + " out of range");
    // Once anything waits in the backlog, later commands queue behind it to keep their order.
    if (!backlog_.empty() || !queue_.push(c)) backlog_.push_back(c);
}

void Mixer::flush() {
    size_t sent = 0;
    while (sent < backlog_.size() && queue_.push(backlog_[sent])) ++sent;
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
    // A stream is freed only after the audio thread has released it, and its entries in
    // voice_streams_ are cleared first so that set_loop cannot reach a dead stream.
    std::erase_if(streams_, [this](const std::unique_ptr<ClipStream>& s) {
        if (!s->released()) return false;
        for (ClipStream*& v : voice_streams_)
            if (v == s.get()) v = nullptr;
        return true;
    });
    for (auto& s : streams_) s->refill();
}

void Mixer::play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                 size_t start_frame) {
    if (!clip) return stop(voice);
    if (clip->sample_rate() != def_.sample_rate)
        throw std::invalid_argument("Mixer: clip '" + clip->name() + "' is at " +
                                    std::to_string(clip->sample_rate()) + " Hz, the mixer at " +
                                    std::to_string(def_.sample_rate) + " Hz");
    const AudioClip* raw = clip.get();
    ClipStream* stream = nullptr;
    if (clip->streamed()) {
        // Tested before the stream is built: a stream whose Play command is never queued would
        // have no voice to release it and would stay in streams_.
        if (voice < 0 || voice >= def_.voices) return send({Op::Play, voice});  // throws
        streams_.push_back(std::make_unique<ClipStream>(clip, start_frame, loop));
        stream = streams_.back().get();
    }
    // Also set to null for a clip held in memory, so a later set_loop does not alter the stream
    // this voice played before.
    if (voice >= 0 && voice < def_.voices) voice_streams_[static_cast<size_t>(voice)] = stream;
    // The command carries a raw pointer, so the reference kept here is what holds the samples
    // alive. Being a set, it grows by nothing when the same clip is replayed.
    retained_.insert(std::move(clip));
    send({Op::Play, voice, raw, clamp_volume(volume), loop, start_frame, stream});
}

void Mixer::stop(int voice) {
    send({Op::Stop, voice});
}
void Mixer::pause(int voice) {
    send({Op::Pause, voice});
}
void Mixer::resume(int voice) {
    send({Op::Resume, voice});
}
void Mixer::set_volume(int voice, float volume) {
    send({Op::Volume, voice, nullptr, clamp_volume(volume)});
}
void Mixer::set_loop(int voice, bool loop) {
    // A stream wraps in refill on this thread, while a clip in memory wraps in next_frame on the
    // audio thread, so the flag goes to both.
    if (voice >= 0 && voice < def_.voices)
        if (ClipStream* s = voice_streams_[static_cast<size_t>(voice)]) s->set_loop(loop);
    send({Op::Loop, voice, nullptr, 0.0f, loop});
}
void Mixer::set_master_volume(float volume) {
    master_volume_ = clamp_volume(volume);
    send({Op::Master, 0, nullptr, master_volume_});
}

// --- audio thread ------------------------------------------------------------------------------

void Mixer::retarget(Voice& v) const {
    // Voices fading out keep their target of 0; a volume or master change must not bring them back
    // up.
    if (!v.stopping && !v.pausing && !v.paused) v.target = v.volume * master_;
}

void Mixer::apply(const Command& c) {
    if (c.op == Op::Master) {
        master_ = c.volume;
        for (Voice& v : voices_) retarget(v);
        return;
    }
    Voice& v = voices_[static_cast<size_t>(c.voice)];
    switch (c.op) {
        case Op::Play: {
            // Lets go of the old stream before the voice is overwritten, or flush could never free
            // it.
            end(v);
            v = Voice{};
            v.clip = c.clip;
            v.stream = c.stream;
            v.volume = c.volume;
            v.gain = v.target = c.volume * master_;  // no fade in: a hit must start crisp
            v.loop = c.loop;
            const size_t n = c.clip->frames();
            // A looping start wraps round the clip; a start at or past the end of one that does
            // not loop leaves the voice inactive and releases its stream straight away.
            v.position = c.loop ? c.start % n : c.start;
            v.active = v.position < n;
            if (!v.active) end(v);
            break;
        }
        case Op::Stop:
            // mix() skips paused voices, so a fade would never run and the stream would never be
            // released.
            if (v.paused) end(v);
            v.stopping = true;
            v.target = 0.0f;
            break;
        case Op::Pause:
            if (v.active && !v.paused && !v.stopping) {
                v.pausing = true;
                v.target = 0.0f;
            }
            break;
        case Op::Resume:
            if (v.active && !v.stopping && (v.paused || v.pausing)) {
                // Both flags are cleared first because retarget ignores a voice that has either. A
                // resume in mid-fade climbs from the current gain.
                v.paused = v.pausing = false;
                retarget(v);
            }
            break;
        case Op::Volume:
            v.volume = c.volume;
            retarget(v);
            break;
        case Op::Loop:
            v.loop = c.loop;
            break;
        case Op::Master:  // handled above: it concerns every voice
            break;
    }
}

void Mixer::end(Voice& v) {
    v.active = false;
    if (v.stream) v.stream->release();
    v.stream = nullptr;
}

bool Mixer::next_frame(Voice& v, float& left, float& right) {
    if (v.stream) {
        if (v.stream->next(left, right)) return true;
        // An empty ring means either the end or a late refill, and this tells them apart.
        if (v.stream->finished()) {
            end(v);
            return false;
        }
        left = right = 0.0f;  // the main thread is behind: a gap, not stale sound
        return true;
    }
    const size_t n = v.clip->frames();
    // Checked before reading rather than after advancing, so a loop change that arrives after the
    // last frame still counts.
    if (v.position >= n) {
        if (!v.loop) {
            end(v);
            return false;
        }
        v.position = 0;
    }
    left = v.clip->sample(v.position, 0);
    right = v.clip->sample(v.position, 1);
    ++v.position;
    return true;
}

void Mixer::mix_voice(Voice& v, float* out, size_t frames) {
    const int out_channels = def_.channels;
    for (size_t f = 0; f < frames; ++f) {
        v.gain = approach(v.gain, v.target, ramp_step_);
        // A gain of 0 alone does not end a voice: one set to volume 0 keeps advancing unheard.
        if (v.gain == 0.0f && (v.stopping || v.pausing)) {  // faded out: done, position kept
            if (v.stopping)
                end(v);
            else
                v.paused = true, v.pausing = false;
            return;
        }
        float l = 0.0f, r = 0.0f;
        if (!next_frame(v, l, r)) return;
        if (out_channels == 2) {
            out[2 * f] += v.gain * l;
            out[2 * f + 1] += v.gain * r;
        } else {
            out[f] += v.gain * 0.5f * (l + r);
        }
    }
}

void Mixer::finish_output(float* out, size_t frames) {
    const int ch = def_.channels;
    for (size_t f = 0; f < frames; ++f) {
        float peak = 0.0f;
        for (int c = 0; c < ch; ++c) {
            float& s = out[f * ch + c];
            // An infinite sample would make the envelope infinite, and no decay would bring it
            // down again.
            if (!std::isfinite(s)) s = 0.0f;
            peak = std::max(peak, std::abs(s));
        }
        // Peak limiter: jumps up with a peak so the output never passes the limit, then relaxes
        // over release_seconds; both channels share one gain so the stereo image stays put.
        limiter_envelope_ = std::max(peak, limiter_envelope_ * release_coeff_);
        // With the limit at 0.9, an envelope of 1.8 gives a gain of 0.5; at or below the limit
        // samples pass unscaled.
        const float gain = limiter_envelope_ > def_.limit ? def_.limit / limiter_envelope_ : 1.0f;
        for (int c = 0; c < ch; ++c) {
            float& s = out[f * ch + c];
            s = std::clamp(s * gain, -1.0f, 1.0f);
        }
    }
}

void Mixer::mix(float* out, size_t frames) {
    // Commands are applied before any frame is mixed, so a change takes effect at the start of a
    // buffer.
    Command c;
    while (queue_.pop(c)) apply(c);
    // Voices add to the buffer, so it has to start at zero.
    std::fill(out, out + frames * static_cast<size_t>(def_.channels), 0.0f);
    for (Voice& v : voices_)
        if (v.active && !v.paused) mix_voice(v, out, frames);
    finish_output(out, frames);
}

}  // namespace eng
