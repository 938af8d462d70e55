#include "engine/render/light.h"

#include "engine/scene/transform.h"

namespace eng {

Vec3 Light::direction() const {
    return transform().forward().normalized();
}

void Light::describe(ClassBuilder<Light>& c) {
    c.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadow_strength", &Light::shadow_strength)
        .field("shadow_distance", &Light::shadow_distance)
        .field("ambient", &Light::ambient);
}

}  // namespace eng
