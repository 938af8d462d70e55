/*
 * Describes the three gradient colours and the panorama texture as the fields of Sky.
 */
#include "engine/render/sky.h"

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT(Sky) {
    c.field(MG_F(top)).field(MG_F(horizon)).field(MG_F(bottom)).field(MG_F(texture));
}

}  // namespace eng
