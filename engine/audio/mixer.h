#pragma once
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/spsc_queue.h"

namespace eng {

struct MixerDef {
    int sample_rate = 44100;  // Hz; every clip played must be at this rate
    int channels = 2;         // output channels, 1 or 2; mono clips feed both, stereo folds to mono
    int voices = 32;          // sounds at once
    float ramp_seconds = 0.005f;    // fade on stop, pause and volume changes, so they do not click
    float limit = 0.9f;             // output peak; louder sums are turned down (about -0.9 dBFS)
    float release_seconds = 0.08f;  // how fast the limiter lets go after a peak
};

// Sums playing voices into the output buffer. Two sides with one rule each:
// - the main thread calls play/stop/pause/resume/set_volume/set_loop/set_master_volume and
//   flush(); they only queue commands and never wait;
// - the audio thread calls mix(), which applies the queued commands in order and fills one
//   buffer. It never locks, allocates or frees.
// Clips handed to play() are kept alive for the mixer's lifetime, so a voice never reads freed
// samples whatever the two threads do. A streamed clip plays through a ClipStream that flush()
// tops up and frees once the audio thread has let go of it.
class Mixer {
public:
    explicit Mixer(MixerDef def = {});

    const MixerDef& def() const { return def_; }

    // --- main thread ------------------------------------------------------------------------
    // Starts `clip` on voice 0..voices-1 at `start_frame`, replacing what the voice played.
    // Volumes are clamped to 0..1. Throws std::invalid_argument for a clip at another rate.
    void play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
              size_t start_frame = 0);
    void stop(int voice);
    void pause(int voice);   // keeps the position
    void resume(int voice);  // after pause
    void set_volume(int voice, float volume);
    void set_loop(int voice, bool loop);
    // Scales every voice, 0 (silence) to 1. Queued in order with the other commands: voices
    // playing when it changes fade to the new level; a voice started after it starts there.
    void set_master_volume(float volume);
    float master_volume() const { return master_volume_; }
    // Hands commands that did not fit the queue to the audio thread and decodes the next blocks
    // of streamed clips; call once per frame.
    void flush();
    // Streams alive (playing, or not yet let go by the audio thread).
    size_t streams() const { return streams_.size(); }

    // --- audio thread -----------------------------------------------------------------------
    // Fills `frames` frames of interleaved float output (channels per frame).
    void mix(float* out, size_t frames);

private:
    enum class Op : unsigned char { Play, Stop, Pause, Resume, Volume, Loop, Master };
    struct Command {
        Op op = Op::Stop;
        int voice = 0;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        bool loop = false;
        size_t start = 0;
        ClipStream* stream = nullptr;  // Play of a streamed clip
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        ClipStream* stream = nullptr;  // the voice releases it when it stops or plays another
        size_t position = 0;
        float volume = 0.0f;  // as set
        float gain = 0.0f;    // now, ramping towards target (volume times master)
        float target = 0.0f;
        bool loop = false;
        bool active = false;
        bool paused = false;
        bool pausing = false;   // fading out, then paused
        bool stopping = false;  // fading out, then done
    };

    void send(const Command& c);
    void apply(const Command& c);
    void mix_voice(Voice& v, float* out, size_t frames);
    void finish_output(float* out, size_t frames);
    void retarget(Voice& v) const;
    bool next_frame(Voice& v, float& left, float& right);
    static void end(Voice& v);

    MixerDef def_;
    float ramp_step_;
    float release_coeff_;
    SpscQueue<Command, 1024> queue_;
    // Main thread only.
    float master_volume_ = 1.0f;
    std::vector<Command> backlog_;
    std::unordered_set<std::shared_ptr<const AudioClip>> retained_;
    std::vector<std::unique_ptr<ClipStream>> streams_;
    std::vector<ClipStream*> voice_streams_;  // the stream each voice was last told to play
    // Audio thread only.
    std::vector<Voice> voices_;
    float master_ = 1.0f;
    float limiter_envelope_ = 0.0f;
};

}  // namespace eng
