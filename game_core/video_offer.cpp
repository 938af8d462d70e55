/*
 * Exposes the offer's readiness as state and its prompt as an operation.
 */
#include "game_core/video_offer.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Video_Offer) {
    c.state(MG_F(IsVideoReady)).op(MG_F(Show_Ad_Prompt));
}
