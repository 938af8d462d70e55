/*
 * Decodes a clip in blocks into a ring of frames on one thread while another takes them out one at
 * a time. The constructor opens a decoder, skips to the start frame and fills the ring; after that
 * refill() has to be called often enough to stay ahead of next(). The two share written_ and
 * read_, running totals that are reduced modulo the capacity only to find a slot, so their
 * difference is the number of frames waiting. Each total is stored by one side only.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>

#include "engine/scene/content_error.h"

namespace eng {

namespace {

// The frame count and shape were checked at load; a file that changed since may hold anything.
void check_unchanged(const AudioClip& clip) {
    const AudioClip::FileStamp now = AudioClip::stamp_of(clip.file());
    if (now.size != clip.stamp().size)
        throw ContentError(clip.name() + ": changed since it was loaded (" +
                           std::to_string(now.size) + " bytes, were " +
                           std::to_string(clip.stamp().size) + ")");
    if (now.modified != clip.stamp().modified)
        throw ContentError(clip.name() + ": changed since it was loaded (rewritten)");
}

// A clip without a file is decoded from its encoded bytes, which the decoder does not copy; clip_
// is declared before decoder_, so it is destroyed after it.
OggDecoder open_decoder(const AudioClip& clip) {
    if (clip.file().empty()) return OggDecoder(clip.encoded(), clip.name());
    check_unchanged(clip);
    return OggDecoder(clip.file(), clip.name());
}

}  // namespace

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip, size_t start_frame, bool loop,
                       size_t ring_frames)
    : clip_(std::move(clip)),
      decoder_(open_decoder(*clip_)),
      channels_(decoder_.channels()),
      loop_(loop),
      ring_(std::max<size_t>(ring_frames, 1) * static_cast<size_t>(channels_)),
      block_(kBlockFrames * static_cast<size_t>(channels_)),
      capacity_(std::max<size_t>(ring_frames, 1)) {
    if (decoder_.channels() != clip_->channels() || decoder_.sample_rate() != clip_->sample_rate())
        throw ContentError(clip_->name() + ": changed since it was loaded (" +
                           std::to_string(decoder_.channels()) + " channels at " +
                           std::to_string(decoder_.sample_rate()) + " Hz, were " +
                           std::to_string(clip_->channels()) + " at " +
                           std::to_string(clip_->sample_rate()) + ")");
    // Skip to the start frame by decoding: music starts at 0 but for a seek after a pause.
    const size_t frames = clip_->frames();
    // With 1000 frames and a start of 2500, a looping clip skips 500, while any other skips all
    // 1000 and ends at once.
    size_t skip = frames ? (loop_ ? start_frame % frames : std::min(start_frame, frames)) : 0;
    while (skip > 0) {
        std::span<float> out(block_.data(), std::min(skip, kBlockFrames) * channels_);
        const size_t got = decoder_.read(out);
        // The decoder ran out before the promised frame count; without this the loop would never
        // finish.
        if (got == 0) break;
        skip -= got;
    }
    refill();
}

void ClipStream::refill() {
    if (ended_.load(std::memory_order_relaxed)) return;
    while (true) {
        const size_t written = written_.load(std::memory_order_relaxed);
        // With capacity 32768, 40000 written and 10000 read, 30000 frames wait and 2768 fit: one
        // block of 2048, then one of 720.
        const size_t room = capacity_ - (written - read_.load(std::memory_order_acquire));
        if (room == 0) return;
        const size_t want = std::min(room, kBlockFrames);
        size_t got = 0;
        if (!broken_) {
            try {
                // A throw leaves got at 0, so whatever this call had already decoded is dropped.
                got = decoder_.read(std::span<float>(block_.data(), want * channels_));
            } catch (const ContentError&) {
                broken_ = true;  // a chained stream that changes shape: stop where it broke
            }
        }
        if (got == 0) {
            if (loop_ && !broken_ && clip_->frames() > 0) {
                try {
                    decoder_.rewind();
                    // Goes on filling behind the clip's last frame, so the loop has no gap and a
                    // short clip may repeat several times in one call.
                    continue;
                } catch (const ContentError&) {
                    broken_ = true;  // its file was cut or damaged in place while it played
                }
            }
            // Final: later calls return at the top, so set_loop(true) no longer has an effect.
            ended_.store(true, std::memory_order_release);
            return;
        }
        for (size_t f = 0; f < got; ++f) {
            const size_t at = ((written + f) % capacity_) * channels_;
            for (int c = 0; c < channels_; ++c) ring_[at + c] = block_[f * channels_ + c];
        }
        // Published only after the samples are copied, or next() could read stale ones.
        written_.store(written + got, std::memory_order_release);
    }
}

bool ClipStream::next(float& left, float& right) {
    const size_t read = read_.load(std::memory_order_relaxed);
    // Also false when refill() has merely fallen behind; finished() tells the two apart.
    if (read == written_.load(std::memory_order_acquire)) return false;
    const size_t at = (read % capacity_) * channels_;
    left = ring_[at];
    right = ring_[at + (channels_ == 2 ? 1 : 0)];
    // Hands the slot back for overwriting, so it must follow both reads.
    read_.store(read + 1, std::memory_order_release);
    return true;
}

bool ClipStream::finished() const {
    // Ended is set after the last write, so once it reads true every frame is in the ring.
    return ended_.load(std::memory_order_acquire) &&
           read_.load(std::memory_order_relaxed) == written_.load(std::memory_order_acquire);
}

}  // namespace eng
