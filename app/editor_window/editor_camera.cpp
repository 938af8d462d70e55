/*
 * Turns mouse motion into changes of yaw, pitch, focus and distance, and derives the eye point and
 * the lens from those values when asked. The eye position is not stored, so eye() and apply()
 * follow the latest change.
 */
#include "app/editor_window/editor_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"

void EditorCamera::orbit(float dx, float dy) {
    // fmod keeps the sign of its dividend, so 360 is added first: yaw 0 with dx -10 gives 357, not
    // -3.
    yaw = std::fmod(yaw + dx * 0.3f + 360.0f, 360.0f);
    pitch = std::clamp(pitch + dy * 0.3f, -89.0f, 90.0f);
}

void EditorCamera::pan(float dx, float dy, float height) {
    // The view is 2 * distance * tan(fov / 2) metres high at the focus.
    const float metres_per_pixel = 2.0f * distance *
                                   std::tan(field_of_view * 0.5f * 3.14159265f / 180.0f) /
                                   std::max(height, 1.0f);
    const eng::Quat r = rotation();
    focus = focus - r * eng::Vec3::right() * (dx * metres_per_pixel) +
            r * eng::Vec3::up() * (dy * metres_per_pixel);
}

void EditorCamera::zoom(float steps) {
    distance = std::clamp(distance * std::pow(0.85f, steps), 0.5f, 2000.0f);
}

void EditorCamera::frame(eng::Vec3 min, eng::Vec3 max) {
    focus = (min + max) * 0.5f;
    const eng::Vec3 size = max - min;
    // Half the box's diagonal, at least 0.5 so that a single point is still viewed from about 1.2
    // m at 50 degrees.
    const float radius =
        std::max(0.5f, 0.5f * std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z));
    distance =
        std::clamp(radius / std::sin(field_of_view * 0.5f * 3.14159265f / 180.0f), 0.5f, 2000.0f);
}

void EditorCamera::top_down() {
    pitch = 90.0f;
    yaw = 0.0f;
}

eng::Quat EditorCamera::rotation() const {
    return eng::Quat::from_euler({pitch, yaw, 0.0f});
}

eng::Vec3 EditorCamera::eye() const {
    return focus - rotation() * eng::Vec3::forward() * distance;
}

void EditorCamera::apply(eng::Camera& camera) const {
    camera.orthographic = false;
    camera.field_of_view = field_of_view;
    camera.min_aspect = 0.0f;
    // Both planes grow with the distance: 25 m gives 0.25 and 600.
    camera.near_clip_plane = std::max(0.05f, distance * 0.01f);
    camera.far_clip_plane = distance * 4.0f + 500.0f;
    camera.transform().set_position_and_rotation(eye(), rotation());
}
