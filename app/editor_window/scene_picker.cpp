/*
 * Turns a viewport click into a scene object and measures the box of what an object draws. A pick
 * builds a world ray, casts it at the visible colliders through a temporary physics world, falls
 * back to mesh boxes if that finds nothing, and climbs from the object hit to its piece. The box
 * fallback and the bounds share the same two helpers, so both agree on which meshes count as
 * drawn. No state is kept between picks.
 */
#include "app/editor_window/scene_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/top_down_picture.h"
#include "authoring/my_track_objs.h"
#include "engine/math/mat4.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace {

// The raw pointer outlives the local `mesh` here, so callers use it at once, while the filter
// still holds its mesh. A mesh without submeshes counts as none.
const eng::Mesh* mesh_of(eng::MeshRenderer& r) {
    auto* filter = r.object().get_component<eng::MeshFilter>();
    if (!filter) return nullptr;
    auto mesh = filter->shared_mesh();
    return mesh && !mesh->submeshes.empty() ? mesh.get() : nullptr;
}

bool drawn(eng::MeshRenderer& r) {
    return r.enabled() && r.object().active_in_hierarchy() && r.object().scene() == 0 &&
           !r.object().is_destroy_pending();
}

// Entry distance of a ray into a box, in the box's own units, or nothing.
std::optional<float> slab(eng::Vec3 o, eng::Vec3 d, eng::Vec3 lo, eng::Vec3 hi) {
    // The ray is inside the box between t0 and t1, and each axis narrows that span. For x from -1
    // to 1, an origin at -3 and direction 1 give 2 to 4. Starting t0 at 0 drops boxes behind the
    // origin and returns 0 when the ray begins inside.
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // lies between them; this also avoids dividing by zero.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
            continue;
        }
        float a = (los[i] - os[i]) / ds[i], b = (his[i] - os[i]) / ds[i];
        // A negative direction meets the high face first, so the two distances are put in order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

}  // namespace

ScenePicker::Ray ScenePicker::ray(const eng::Camera& camera, eng::Vec3 screen, float width,
                                  float height) {
    // Two points under the same pixel, 10 units apart in depth, give the direction; this works for
    // perspective and orthographic cameras alike.
    const eng::Vec3 near =
        camera.screen_to_world_point({screen.x, screen.y, camera.near_clip_plane}, width, height);
    const eng::Vec3 far = camera.screen_to_world_point(
        {screen.x, screen.y, camera.near_clip_plane + 10.0f}, width, height);
    return {near, (far - near).normalized()};
}

eng::Object* ScenePicker::physics_hit(eng::World& world, const Ray& ray) {
    eng::PhysicsWorld* game = world.find_system<eng::PhysicsWorld>();
    // The temporary world takes the game's physics settings and its mesh lookup when there is a
    // game physics system, and default settings otherwise.
    eng::PhysicsWorld picks(game ? game->settings() : eng::PhysicsSettings{});
    if (game)
        picks.set_mesh_source([game](const eng::Object& o, const eng::ResourceRef& mesh) {
            return game->find_mesh(o, mesh);
        });
    // Only colliders outside any simulation (in play they are the game's own), and only those
    // the designer can see: the catch object far below a course would take every click that
    // misses it.
    std::vector<eng::Collider*> joined;
    for (eng::Collider* c : world.find_all_components<eng::Collider>()) {
        auto* shown = c->object().get_component<eng::MeshRenderer>();
        if (c->enabled() && !c->is_trigger() && !c->in_simulation() && shown && shown->enabled() &&
            c->object().scene() == 0 && !c->object().is_destroy_pending()) {
            picks.join(*c);
            joined.push_back(c);
        }
    }
    eng::RaycastHit hit;
    eng::Object* found = nullptr;
    if (picks.ray_cast(ray.origin, ray.direction, hit, std::numeric_limits<float>::infinity(),
                       eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore))
        if (eng::Collider* c = hit.collider()) found = &c->object();
    // A collider already in a simulation is skipped when gathering, so those joined here leave
    // again before `picks` is destroyed.
    for (eng::Collider* c : joined) picks.leave(*c);
    return found;
}

eng::Object* ScenePicker::hit(eng::World& world, const Ray& ray, float* distance) {
    eng::Object* best = nullptr;
    float best_d = std::numeric_limits<float>::infinity();
    for (eng::MeshRenderer* r : world.find_all_components<eng::MeshRenderer>()) {
        if (!drawn(*r)) continue;
        const eng::Mesh* mesh = mesh_of(*r);
        if (!mesh) continue;
        const eng::Transform& t = r->transform();
        const eng::Vec3 s = t.lossy_scale();
        // The ray is divided by the scale below, so a mesh flattened to nothing on an axis cannot
        // be tested and is skipped.
        if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f || std::fabs(s.z) < 1e-9f) continue;
        const eng::Quat inv = t.rotation().inverse();
        const eng::Vec3 lo = inv * (ray.origin - t.position());
        const eng::Vec3 ld = inv * ray.direction;
        // Undoing position, rotation and scale in turn brings the ray into mesh space, where the
        // box is aligned to the axes. The direction is left at its scaled length.
        const eng::Vec3 o{lo.x / s.x, lo.y / s.y, lo.z / s.z};
        const eng::Vec3 d{ld.x / s.x, ld.y / s.y, ld.z / s.z};
        auto at = slab(o, d, mesh->bounds_min(), mesh->bounds_max());
        if (!at) continue;
        // Back to metres along the world ray.
        const eng::Vec3 p = o + d * *at;
        const eng::Vec3 world_p =
            t.position() + t.rotation() * eng::Vec3{p.x * s.x, p.y * s.y, p.z * s.z};
        // Boxes are compared by world distance, since differently scaled meshes have different
        // local units.
        const float dist = (world_p - ray.origin).length();
        if (dist < best_d) {
            best_d = dist;
            best = &r->object();
        }
    }
    // On a miss this is infinity, so callers should test the returned pointer.
    if (distance) *distance = best_d;
    return best;
}

// Climbs until the parent holds a piece list, so for root > piece > mesh a hit on the mesh gives
// the piece. The nearest such parent wins, and a track root hit directly is returned itself unless
// it too lies under one.
eng::Object& ScenePicker::piece_of(eng::Object& hit) {
    for (eng::Transform* t = &hit.transform(); t->parent(); t = t->parent())
        if (t->parent()->object().get_component<My_Track_Objs>()) return t->object();
    return hit;
}

eng::Object* ScenePicker::pick(eng::World& world, const eng::Camera& camera, eng::Vec3 screen,
                               float width, float height) {
    const Ray r = ray(camera, screen, width, height);
    eng::Object* h = physics_hit(world, r);
    // Boxes are looser than colliders, so they are tried only when physics finds nothing.
    if (!h) h = hit(world, r);
    return h ? &piece_of(*h) : nullptr;
}

std::optional<ScenePicker::Box> ScenePicker::bounds(eng::Object& object) {
    std::optional<Box> box;
    for (eng::MeshRenderer* r : object.get_components_in_children<eng::MeshRenderer>()) {
        if (!drawn(*r)) continue;
        const eng::Mesh* mesh = mesh_of(*r);
        if (!mesh) continue;
        TopDownPicture::grow(box, r->transform(), *mesh);
    }
    return box;
}
