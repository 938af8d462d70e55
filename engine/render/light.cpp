/*
 * Turns the object's forward axis into the sun's unit direction and registers the light's fields,
 * with the shadow distance in metres.
 */
#include "engine/render/light.h"

#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace eng {

Vec3 Light::direction() const {
    return transform().forward().normalized();
}

MG_COMPONENT(Light) {
    c.field(MG_F(color))
        .field(MG_F(intensity))
        .field(MG_F(shadows))
        .field(MG_F(shadow_strength))
        .field(MG_F(shadow_distance))
        .unit("m")
        .field(MG_F(ambient));
}

}  // namespace eng
