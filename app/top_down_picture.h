#pragma once
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {
class Camera;
class Mesh;
class Transform;
class Texture;
class World;
}  // namespace eng

// A designer's map of the level that is loaded: the course seen straight down through an
// orthographic main camera, world +Z up the picture and +X to the right, with nothing drawn but
// the course, the ball on its tee and the sun's light (no interface, sky or scenery). It works on
// whatever course the level enabled, through the game's own renderer: it frames the box of the
// renderers under the active course's root (the object with Track_Data), not the course files.
class TopDownPicture {
public:
    struct Box {
        eng::Vec3 min, max;
        eng::Vec3 center() const { return (min + max) * 0.5f; }
        eng::Vec3 size() const { return max - min; }
    };
    struct Def {
        // Free space around the course, a share of the picture's shorter side on each side.
        float margin = 0.05f;
        // Shown where nothing is drawn; the renderer's clear colour must be set to it.
        eng::Color backdrop{0.17f, 0.19f, 0.22f, 1.0f};
    };

    // World box of every enabled renderer on an active object under the active course's root, or
    // nothing when no course is active or it draws nothing.
    static std::optional<Box> course_box(eng::World& world);
    // Widens `box` (or starts it) by the world-space corners of `mesh` drawn at `t`.
    static void grow(std::optional<Box>& box, const eng::Transform& t, const eng::Mesh& mesh);

    // Hides everything but the course, the ball and the lights, switches the sky off and turns
    // the main camera into the top-down view of the course on a screen of `aspect` (width /
    // height). The world is left changed for this picture only: load the level again to play.
    // False with `error` set when there is no main camera or no active course.
    static bool stage(eng::World& world, float aspect, const Def& def, std::string& error);

    // Where the tee (the ball) and the hole (the End_Trigger) fall on the picture, pixels from
    // the bottom-left; unset when the level has none. Valid after stage().
    struct Marks {
        std::optional<eng::Vec3> tee, hole;
    };
    static Marks marks(eng::World& world, int width, int height);
    // Rings the tee in white and the hole in red on a picture of `width` x `height` (RGBA, bottom
    // row first), so both read on a small tile where the ball and cup are a few pixels wide.
    static void draw_marks(const Marks& marks, eng::Texture& picture);
};
