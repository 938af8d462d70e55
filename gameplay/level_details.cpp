/*
 * Exposes the two credit values to the component registry as fields.
 */
#include "gameplay/level_details.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Level_Details) {
    c.field(MG_F(Full_Credits)).field(MG_F(Half_Credits));
}
