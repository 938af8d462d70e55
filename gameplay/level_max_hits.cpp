/*
 * Exposes the shot list to the component registry as a field.
 */
#include "gameplay/level_max_hits.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Level_Max_Hits) {
    c.field(MG_F(levelHits));
}
