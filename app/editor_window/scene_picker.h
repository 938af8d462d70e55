#pragma once
#include <optional>

#include "app/top_down_picture.h"
#include "engine/math/vec3.h"

namespace eng {
class Camera;
class Object;
class World;
}  // namespace eng

// What a click in the editor's viewport selects. The ray from the camera through the pixel is
// cast as the game casts its rays, through physics, against the edited scene's colliders: those
// of active objects that show a mesh (triggers and invisible catch volumes are left out).
// Colliders join the simulation only through lifecycle moments that edit mode withholds, so each
// pick gathers them into a physics world of its own for that one cast. A ray that meets no
// collider (a flag, a tree: scenery the ball never touches) is tried against the box of every
// drawn mesh. The hit selects the piece it belongs to: the child of a track root (the object
// holding the piece list) above it, or else the hit object itself.
class ScenePicker {
public:
    struct Ray {
        eng::Vec3 origin, direction;  // direction of unit length
    };
    using Box = TopDownPicture::Box;  // one world box for the pictures and the picking

    // `screen`: pixels from the bottom-left of a view `width` x `height`.
    static Ray ray(const eng::Camera& camera, eng::Vec3 screen, float width, float height);
    // The object of the nearest collider along the ray, or nullptr.
    static eng::Object* physics_hit(eng::World& world, const Ray& ray);
    // The nearest drawn mesh's object along the ray, or nullptr; `distance` gets how far along.
    static eng::Object* hit(eng::World& world, const Ray& ray, float* distance = nullptr);
    // physics_hit(), or else hit(), then the piece it belongs to.
    static eng::Object* pick(eng::World& world, const eng::Camera& camera, eng::Vec3 screen,
                             float width, float height);
    static eng::Object& piece_of(eng::Object& hit);
    // World box of the drawn meshes on the object and below it; nothing when none draws.
    static std::optional<Box> bounds(eng::Object& object);
};
