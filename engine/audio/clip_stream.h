#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_decoder.h"

namespace eng {

// One playing of a streamed clip (long music): the main thread decodes it a block at a time
// into a ring of about a second, and the audio thread takes frames out of the ring. Neither
// side waits for the other or allocates after construction; when the main thread falls behind,
// the audio thread hears silence instead of stale samples. A clip read from its file has the
// file open from construction to destruction, both on the main thread, so the audio thread
// never touches the disk.
class ClipStream {
public:
    // Decodes `clip` (streamed()) from `start_frame`, looping back to its start when `loop`.
    // Throws ContentError naming the file when the clip's bytes do not decode, or when its file
    // is gone, unreadable or changed (size, time or shape) since the clip was loaded.
    ClipStream(std::shared_ptr<const AudioClip> clip, size_t start_frame, bool loop,
               size_t ring_frames = kRingFrames);

    static constexpr size_t kRingFrames = 32768;  // 0.74 s at 44.1 kHz
    static constexpr size_t kBlockFrames = 2048;  // decoded at a time

    // --- main thread -------------------------------------------------------------------------
    // Decodes blocks until the ring is full or the clip has ended (not looping).
    void refill();
    void set_loop(bool loop) { loop_ = loop; }
    // The audio thread has let go; the stream may be destroyed.
    bool released() const { return released_.load(std::memory_order_acquire); }

    // --- audio thread ------------------------------------------------------------------------
    // The next frame, channel 0 and 1 (the same for mono). False when none is decoded yet.
    bool next(float& left, float& right);
    // The clip has ended and every decoded frame was taken.
    bool finished() const;
    void release() { released_.store(true, std::memory_order_release); }

private:
    std::shared_ptr<const AudioClip> clip_;
    OggDecoder decoder_;
    int channels_;
    bool loop_;
    std::vector<float> ring_;         // ring_frames * channels
    std::vector<float> block_;        // kBlockFrames * channels, main thread only
    size_t capacity_;                 // frames
    std::atomic<size_t> written_{0};  // frames ever written (main thread)
    std::atomic<size_t> read_{0};     // frames ever read (audio thread)
    std::atomic<bool> ended_{false};
    std::atomic<bool> released_{false};
    bool broken_ = false;  // a decode error ended it early
};

}  // namespace eng
