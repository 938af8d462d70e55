/*
 * Exposes the course's two handles to the component registry as fields.
 */
#include "gameplay/track_data.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Track_Data) {
    c.field(MG_F(LD)).field(MG_F(S));
}
