#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/world_system.h"

namespace eng {

class World;

// How a shown video ended.
enum class VideoResult { Finished, Skipped, Failed };
// "finished", "skipped", "failed": the words of the log lines and analytics events.
const char* video_result_name(VideoResult result);

// How much the service itself writes to the log.
enum class VideoLogLevel { None, Info, Debug };

// A rewarded-video service: the game asks whether a placement has a video ready and shows it
// with a handler for the result. The frame loop adds one implementation to the world as a system
// (our stand-in on the desktop, an ad-network adapter on a phone); it lives as long as the
// engine, so a video survives scene changes. Game code reaches it with VideoService::of(world).
//
// Contract every implementation keeps (docs/services.md):
// - every call and every handler runs on the main thread;
// - a handler is never called inside show(): it runs at the start of a later frame;
// - each accepted show() calls its handler exactly once, whatever happens meanwhile;
// - while a video plays, is_ready() is false for every placement.
class VideoService : public WorldSystem {
public:
    using Handler = std::function<void(VideoResult)>;

    virtual void set_log_level(VideoLogLevel level) = 0;
    virtual bool is_ready(std::string_view placement) const = 0;
    // Starts the placement's video. False (and the handler dropped uncalled) when no video is
    // ready for it or one is already playing.
    virtual bool show(std::string_view placement, Handler handler) = 0;

    // The world's video service, or nullptr in a world without one (most unit tests).
    static VideoService* of(World& world);
};

}  // namespace eng
