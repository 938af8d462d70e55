/*
 * Exposes the two level-ending calls as operations; derived classes implement them.
 */
#include "gameplay/level_tracker.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Level_Tracker) {
    c.op(MG_F(OnCompleting)).op(MG_F(OnFailing));
}
