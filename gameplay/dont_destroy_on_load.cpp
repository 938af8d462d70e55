/*
 * Registers the component with an empty description: it has no fields.
 */
#include "gameplay/dont_destroy_on_load.h"

#include "engine/scene/registry.h"

MG_COMPONENT(DontDestroy_OnLOad) {}
