#pragma once
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace eng {

// The sun: a directional light shining along its object's forward (+Z) axis, with the scene's
// ambient light. The renderer uses the first active, enabled one; without any, surfaces get a
// soft default light from above so nothing is drawn black.
class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;
    // How dark a shadow is: 0 none, 1 only ambient light remains.
    float shadow_strength = 0.7f;
    // Shadows are cast within this many units of the camera's view (the shadow map's reach).
    float shadow_distance = 25.0f;
    // Light reaching every surface from all around (sky fill), added before the sun.
    Color ambient{0.42f, 0.46f, 0.52f};

    // Unit direction the light travels (world space).
    Vec3 direction() const;

    static void describe(ClassBuilder<Light>& c);
};

}  // namespace eng
