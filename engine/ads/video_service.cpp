/*
 * Turns a video result into its log word, with "failed" for a value outside the enum, and finds
 * the video service among the world's systems.
 */
#include "engine/ads/video_service.h"

#include "engine/scene/world.h"

namespace eng {

const char* video_result_name(VideoResult result) {
    switch (result) {
        case VideoResult::Finished:
            return "finished";
        case VideoResult::Skipped:
            return "skipped";
        case VideoResult::Failed:
            return "failed";
    }
    return "failed";
}

VideoService* VideoService::of(World& world) {
    return world.find_system<VideoService>();
}

}  // namespace eng
