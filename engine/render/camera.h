#pragma once
#include "engine/math/mat4.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace eng {

class World;

// A view into the world from its object's pose, looking along the object's +Z with +Y up.
// Screen points are pixels from the bottom-left corner; their z is the depth in world units in
// front of the camera, measured along its forward axis (not along the ray).
//
// An interface camera should be orthographic: with a perspective camera every screen point at
// depth 0 is the camera's own position, so "the world point under the pointer at depth 0" only
// means something orthographically.
class Camera : public Component {
public:
    float field_of_view = 60.0f;   // vertical, degrees; used when not orthographic
    float near_clip_plane = 0.3f;  // world units, > 0
    float far_clip_plane = 1000.0f;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the visible height, world units
    // The narrowest screen (width / height) that still shows the view's whole height as set; on
    // a narrower one the view widens upwards and downwards instead of losing its sides, so what
    // stands beside widgets anchored to the screen's sides stays beside them on a 4:3 tablet as
    // on the phone it was set up on. 0 or less: the height is fixed on every screen.
    float min_aspect = 0.0f;

    static void describe(ClassBuilder<Camera>& c);

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(World& world);

    // Screen size comes from the world's input state (the window or the headless screen).
    Vec3 screen_to_world_point(Vec3 screen) const;
    Vec3 world_to_screen_point(Vec3 world) const;
    Vec3 screen_to_world_point(Vec3 screen, float screen_width, float screen_height) const;
    Vec3 world_to_screen_point(Vec3 world, float screen_width, float screen_height) const;

    // World -> view (left-handed, looking along +Z) and view -> OpenGL clip space, for drawing.
    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;

private:
    // How much taller than set the view is on a screen of `aspect` (1 unless narrower than
    // min_aspect).
    float widening(float aspect) const;
    // The vertical field on a screen of `aspect`, degrees, widened and clamped to 1e-3..179.
    float vertical_fov(float aspect) const;
    // Half extents of the view at depth `z` (orthographic: independent of z).
    void half_extents(float z, float aspect, float& half_w, float& half_h) const;
};

}  // namespace eng
