#include "camera/course_way.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"
#include "gameplay/end_trigger.h"
#include "gameplay/track_data.h"

namespace {

// A hit whose normal points up more than this is ground, not wall (cos of about 53 degrees).
constexpr float kGroundNormalY = 0.6f;
// The curve flies some 2 m over the pieces; the turf is looked for this far below it.
constexpr float kGroundSearch = 6.0f;
// The cup trigger sits this far below the hole's turf.
constexpr float kCupDepth = 0.1f;

bool is_wall(const eng::RaycastHit& hit) {
    return hit.normal.y <= kGroundNormalY;
}

}  // namespace

void Course_Way::read(eng::World& world) {
    points_.clear();
    has_hole_ = false;
    auto* physics = world.find_system<eng::PhysicsWorld>();
    auto* data = world.find_first_component<Track_Data>();
    eng::Spline* curve = data ? data->S.get() : nullptr;
    if (auto* cup = world.find_first_component<End_Trigger>()) {
        hole_ = cup->object().transform().position() + eng::Vec3{0, kCupDepth + kBallRadius, 0};
        has_hole_ = true;
    }
    if (!curve || !physics) return;
    const float length = curve->length();
    const int samples = std::clamp(int(length / kStep) + 1, 2, 4000);
    for (int i = 0; i < samples; ++i) {
        eng::Vec3 p = curve->position_at(float(i) / float(samples - 1));
        eng::RaycastHit ground;
        // A sample over a wall's top (a curve cuts a bend's corner) stands on no turf: left out.
        if (!physics->ray_cast(p, {0, -1, 0}, ground, kGroundSearch, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Ignore) ||
            is_wall(ground) || !ground.collider() ||
            ground.collider()->object().name() == kWallName)
            continue;
        points_.push_back(ground.point + eng::Vec3{0, kBallRadius, 0});
    }
    if (has_hole_) points_.push_back(hole_);
}

size_t Course_Way::nearest(eng::Vec3 p) const {
    size_t best = 0;
    float best_d = INFINITY;
    for (size_t i = 0; i < points_.size(); ++i) {
        eng::Vec3 d = points_[i] - p;
        float dist = d.x * d.x + d.z * d.z + 4.0f * d.y * d.y;
        if (dist < best_d) {
            best_d = dist;
            best = i;
        }
    }
    return best;
}

eng::Vec3 Course_Way::ahead_of(eng::Vec3 p, float metres) const {
    if (points_.empty()) return p;
    size_t i = nearest(p);
    float travelled = 0;
    while (i + 1 < points_.size() && travelled < metres) {
        travelled += (points_[i + 1] - points_[i]).length();
        ++i;
    }
    return points_[i];
}

bool Course_Way::clear(const eng::PhysicsWorld& physics, eng::Vec3 from, eng::Vec3 to) {
    eng::Vec3 d = to - from;
    const float length = d.length();
    if (length < 1e-3f) return true;
    d = d / length;
    float travelled = 0;
    // Past ground hits (the ray grazing a ramp it climbs), on from just beyond each.
    for (int hits = 0; hits < 8; ++hits) {
        eng::RaycastHit hit;
        if (!physics.ray_cast(from + d * travelled, d, hit, length - travelled,
                              eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore))
            return true;
        if (is_wall(hit)) return false;
        travelled += hit.distance + 0.02f;
        if (travelled >= length) return true;
    }
    return false;
}

float Course_Way::wall_distance(const eng::PhysicsWorld& physics, eng::Vec3 from,
                                eng::Vec3 direction, float limit) {
    direction.y = 0;
    if (direction.sqr_length() < 1e-8f) return limit;
    direction = direction.normalized();
    float travelled = 0;
    // Obstacles (posts, doors, blades) are passed: they move, or are the way's own puzzle.
    for (int hits = 0; hits < 8 && travelled < limit; ++hits) {
        eng::RaycastHit hit;
        if (!physics.ray_cast(from + direction * travelled, direction, hit, limit - travelled,
                              eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore))
            return limit;
        const eng::Collider* c = hit.collider();
        if (is_wall(hit) && c && c->object().name() == kWallName) return travelled + hit.distance;
        travelled += hit.distance + 0.02f;
    }
    return limit;
}
