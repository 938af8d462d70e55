#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {
class Camera;
}

// The designer's view in the editor's viewport: it looks at a focus point from a distance, turned
// by yaw and pitch (degrees; pitch 90 looks straight down). The mouse orbits it about the focus,
// pans the focus across the view and zooms the distance.
struct EditorCamera {
    eng::Vec3 focus{0, 0, 0};
    float yaw = 30.0f;
    float pitch = 40.0f;
    float distance = 25.0f;  // metres from the focus, 0.5..2000
    float field_of_view = 50.0f;

    // Turns by pixels of mouse motion: 0.3 degrees a pixel, pitch kept within -89..89... or 90
    // for the top-down view.
    void orbit(float dx, float dy);
    // Moves the focus so the point under the pointer follows it, on a view `height` pixels high.
    void pan(float dx, float dy, float height);
    // Wheel steps: each brings the camera 15 % closer (negative: further).
    void zoom(float steps);
    // Looks at the box from far enough to see all of it (frame the selection, or the scene).
    void frame(eng::Vec3 min, eng::Vec3 max);
    // Straight down at the focus, +Z up the screen.
    void top_down();

    eng::Quat rotation() const;
    eng::Vec3 eye() const;
    // Puts the camera object at the view and sets its lens.
    void apply(eng::Camera& camera) const;
};
