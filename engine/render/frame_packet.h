#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/vec3.h"
#include "engine/render/draw_list.h"

namespace eng {

class Texture;
class World;

// The view a frame is drawn from, with the camera's numbers as they were when it was collected.
struct FrameCamera {
    Mat4 view;        // world -> view (Camera::view_matrix)
    Mat4 projection;  // view -> clip for the frame's aspect (Camera::projection_matrix)
    Vec3 position;
    Vec3 forward;                 // unit
    float field_of_view = 60.0f;  // vertical, degrees, as set (the shadow map's size follows it)
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
};

// The sun, as Light holds it: the renderer works the lit colours out itself.
struct FrameLight {
    Vec3 direction = Vec3::down();  // unit, the way the light travels
    Color color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.46f, 0.52f};
    bool shadows = true;
    float shadow_strength = 0.7f;   // 0..1
    float shadow_distance = 25.0f;  // world units of the view that cast shadows
};

// The backdrop (Sky): a gradient, with a panorama over it when `texture` names one that the
// packet's textures hold.
struct FrameSky {
    Color top{0.28f, 0.52f, 0.86f};
    Color horizon{0.78f, 0.88f, 0.96f};
    Color bottom{0.55f, 0.62f, 0.66f};
    std::string texture;
};

// A trail's ribbon as it stands this frame, oldest point first; the renderer turns it to face
// the eye.
struct FrameTrail {
    struct Point {
        Vec3 position;
        float half_width = 0;  // world units
        Color color;
    };
    std::vector<Point> points;  // two or more
};

// Everything one frame draws, collected from the scene beforehand (FrameCollector) or built by
// hand, so the renderer draws it without reaching into a world: the game, the course pictures
// and the editor viewport each hand the renderer a packet. Pointers and meshes in `draw_list`
// stay valid until the scene next changes.
struct FramePacket {
    int width = 0, height = 0;          // of the window, pixels
    std::optional<FrameCamera> camera;  // none: the frame is only cleared (and the interface)
    std::optional<FrameLight> light;    // none: a soft default light from above, no shadows
    std::optional<FrameSky> sky;        // none: the renderer's clear colour shows
    DrawList draw_list;                 // in drawing order (collect_draw_list)
    std::vector<FrameTrail> trails;
    // The textures the materials and the sky name, by resource name; a name missing here is
    // drawn untextured.
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    // The world whose interface the renderer's overlay draws over the scene; nullptr: none. The
    // 3D scene never reads it.
    World* overlay_world = nullptr;
};

}  // namespace eng
