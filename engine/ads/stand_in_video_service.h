#pragma once
#include <string>
#include <string_view>

#include "engine/ads/stand_in_ads_mode.h"
#include "engine/ads/video_card.h"
#include "engine/ads/video_service.h"

namespace eng {

class Log;

struct StandInVideoDef {
    StandInAdsMode mode = StandInAdsMode::Ready;
    float ready_delay = 3.0f;    // seconds after start-up and after each video until ready
    float video_length = 15.0f;  // seconds a video plays
    float close_after = 5.0f;    // seconds before the card's close button appears
    bool show_card = false;      // the window build draws a full-screen card while a video plays
};

// The video service of the desktop and headless builds: it plays no real video, it only takes
// the time one would and reports a result. Its clock is the frame's unscaled time, so a video
// lasts real seconds in the window and game seconds in the headless runner, and the same run
// with the same options gives the same results. While a video plays the world's time scale is 0
// (the course stands still) and the music is silent; both are put back when it ends.
class StandInVideoService : public VideoService {
public:
    StandInVideoService(Log& log, StandInVideoDef def = {});
    ~StandInVideoService() override;

    void set_log_level(VideoLogLevel level) override { level_ = level; }
    VideoLogLevel log_level() const { return level_; }
    bool is_ready(std::string_view placement) const override;
    bool show(std::string_view placement, Handler handler) override;

    bool playing() const { return playing_; }
    // Seconds of the playing video still to run (0 when none plays).
    float remaining() const;
    // The player closed the video: it ends skipped. Only once the close button is up.
    void close();

    void frame_begin(World& world) override;

private:
    void start(World& world);
    void end(World& world, VideoResult result);

    Log& log_;
    StandInVideoDef def_;
    VideoLogLevel level_ = VideoLogLevel::Info;
    double clock_ = 0.0;     // unscaled seconds seen by frame_begin
    double ready_at_ = 0.0;  // clock when the next video is ready
    bool playing_ = false;
    bool started_ = false;  // the world has been frozen for the playing video
    double ends_at_ = 0.0;
    bool close_requested_ = false;
    std::string placement_;
    Handler handler_;
    float saved_time_scale_ = 1.0f;
    float saved_volume_ = 1.0f;
    VideoCard card_;
};

}  // namespace eng
