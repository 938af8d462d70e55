/*
 * Imitates a video as a small state machine driven by frame_begin. show only records the request;
 * the following frame_begin calls start, which freezes time and mutes the sound, and later calls
 * count down until end restores both and reports the result. end puts back what start saved, so it
 * must run only after start.
 */
#include "engine/ads/stand_in_video_service.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace eng {

std::optional<StandInAdsMode> parse_stand_in_ads_mode(std::string_view text) {
    if (text == "ready") return StandInAdsMode::Ready;
    if (text == "never") return StandInAdsMode::Never;
    if (text == "skip") return StandInAdsMode::Skip;
    if (text == "fail") return StandInAdsMode::Fail;
    return std::nullopt;
}

StandInVideoService::StandInVideoService(Log& log, StandInVideoDef def) : log_(log), def_(def) {
    ready_at_ = def_.ready_delay;
}

StandInVideoService::~StandInVideoService() = default;

bool StandInVideoService::is_ready(std::string_view) const {
    // False while a video plays, so show refuses a second request and the first handler is not
    // overwritten.
    return def_.mode != StandInAdsMode::Never && !playing_ && clock_ >= ready_at_;
}

bool StandInVideoService::show(std::string_view placement, Handler handler) {
    if (!is_ready(placement)) {
        if (level_ != VideoLogLevel::None)
            log_.info("video " + std::string(placement) + ": not ready");
        return false;
    }
    playing_ = true;
    started_ = false;
    close_requested_ = false;
    placement_ = placement;
    handler_ = std::move(handler);
    if (level_ != VideoLogLevel::None) log_.info("video " + placement_ + ": shown");
    return true;
}

float StandInVideoService::remaining() const {
    if (!playing_) return 0.0f;
    if (!started_) return def_.video_length;
    return static_cast<float>(std::max(0.0, ends_at_ - clock_));
}

void StandInVideoService::close() {
    // With the default length of 15 s and close_after of 5 s, a request counts once 10 s or less
    // remain; frame_begin then acts on it.
    if (playing_ && started_ && def_.video_length - remaining() >= def_.close_after)
        close_requested_ = true;
}

void StandInVideoService::start(World& world) {
    started_ = true;
    ends_at_ = clock_ + def_.video_length;
    saved_time_scale_ = world.time().time_scale;
    world.time().time_scale = 0.0f;
    // The scale alone would leave this frame's stored delta in place, and updates later in the
    // frame would still move by it.
    world.time().delta = 0.0f;
    if (auto* audio = world.find_system<AudioSystem>()) {
        saved_volume_ = audio->global_volume();
        audio->set_global_volume(0.0f);
    }
    if (def_.show_card) card_.open(world);
}

void StandInVideoService::end(World& world, VideoResult result) {
    playing_ = false;
    started_ = false;
    ready_at_ = clock_ + def_.ready_delay;
    world.time().time_scale = saved_time_scale_;
    if (auto* audio = world.find_system<AudioSystem>()) audio->set_global_volume(saved_volume_);
    card_.close();
    if (level_ != VideoLogLevel::None)
        log_.info("video " + placement_ + ": " + video_result_name(result));
    // Moved out first: the handler may show the next video.
    Handler handler = std::move(handler_);
    handler_ = nullptr;
    // Called last, when time scale and volume are back and the card is gone, so the handler sees
    // the world as it was before the video.
    if (handler) handler(result);
}

void StandInVideoService::frame_begin(World& world) {
    // Scaled time stands still during a video, so a clock built on it would never reach ends_at_.
    clock_ += world.time().unscaled_delta;
    if (!playing_) return;
    // A video shown during the previous frame starts here, so no result ever reaches its
    // handler inside show().
    if (!started_) {
        start(world);
        // Start and end run in the same call, so a failed video still reports outside show and
        // undoes the freeze at once.
        if (def_.mode == StandInAdsMode::Fail) end(world, VideoResult::Failed);
        return;
    }
    float played = def_.video_length - remaining();
    // Tested before the running-out case, so an accepted close gives Skipped even if the video's
    // time is also up on this frame.
    if (close_requested_) {
        end(world, VideoResult::Skipped);
    } else if (def_.mode == StandInAdsMode::Skip && played >= def_.close_after) {
        end(world, VideoResult::Skipped);
    } else if (remaining() <= 0.0f) {
        end(world, VideoResult::Finished);
    } else {
        card_.update(remaining(), played >= def_.close_after);
    }
}

}  // namespace eng
