/*
 * Passes the button's press on to the video service, which itself decides whether closing is
 * allowed yet.
 */
#include "engine/ads/video_card_closer.h"

#include "engine/ads/stand_in_video_service.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

MG_COMPONENT(VideoCardCloser) {
    c.op(MG_F(Close));
}

void VideoCardCloser::Close() {
    if (auto* service = world().find_system<StandInVideoService>()) service->close();
}

}  // namespace eng
