/*
 * Exposes the single flag, which on_create sets to true, as a field.
 */
#include "course/block_data.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Block_Data) {
    c.field(MG_F(isBlocking));
}
