/*
 * Turns the walkthrough curve into points that end at the hole, then picks a yaw and a power for
 * each shot from the ball's place and a seeded random stream. start_level has to run for each
 * level, since way_ holds the last level's points until then. next aims at the point aim_point
 * picks by testing lines with clear, or along +Z when there is no way.
 */
#include "bench/soak/shot_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"
#include "gameplay/track_data.h"

namespace {

constexpr float kBallRadius = 0.1f;
constexpr float kCameraHeight = 1.4f;   // the walkthrough way runs this high above the turf
constexpr float kRollingDecel = 0.32f;  // m/s^2 on the turf, measured
constexpr float kPi = 3.14159265f;

float yaw_towards(eng::Vec3 d) {
    return std::atan2(d.x, d.z) * 180.0f / kPi;
}

}  // namespace

bool ShotPlanner::start_level(eng::World& world) {
    way_.clear();
    eng::Object* hole = world.find("Hole");
    auto* data = world.find_first_component<Track_Data>();
    if (!hole || !data || !data->S) return false;
    for (eng::Object* n : data->S->control_nodes())
        way_.push_back(n->transform().position() - eng::Vec3{0, kCameraHeight - kBallRadius, 0});
    way_.push_back(hole->transform().position() + eng::Vec3{0, kBallRadius, 0});
    return true;
}

// Works in the ground plane: the height difference is dropped and the rays run level. Only a hit
// on an object named "Wall" blocks; without a physics world, or within a millimetre, the line
// counts as open.
bool ShotPlanner::clear(eng::World& world, eng::Vec3 from, eng::Vec3 to) const {
    auto* physics = world.find_system<eng::PhysicsWorld>();
    eng::Vec3 d = to - from;
    d.y = 0;
    float len = d.length();
    if (!physics || len < 1e-3f) return true;
    eng::Vec3 dir = d / len;
    eng::Vec3 side{dir.z, 0, -dir.x};
    // The middle and either side of the ball.
    for (float s : {-0.09f, 0.0f, 0.09f}) {
        eng::RaycastHit hit;
        bool blocked = physics->ray_cast(from + side * s + eng::Vec3{0, 0.02f, 0}, dir, hit, len,
                                         eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore) &&
                       hit.collider() && hit.collider()->object().name() == "Wall";
        if (blocked) return false;
    }
    return true;
}

// Needs a non-empty way_, as size() - 1 would wrap round on an empty one; next checks that first.
size_t ShotPlanner::aim_point(eng::World& world, eng::Vec3 ball) const {
    size_t nearest = 0;
    for (size_t i = 1; i < way_.size(); ++i)
        if ((way_[i] - ball).length() < (way_[nearest] - ball).length()) nearest = i;
    for (size_t i = way_.size() - 1; i > nearest; --i)
        if (clear(world, ball, way_[i])) return i;
    // With no later point in sight the one after the nearest is taken, capped so that a ball
    // nearest the hole still aims at it.
    return std::min(nearest + 1, way_.size() - 1);
}

ShotPlanner::Shot ShotPlanner::next(eng::World& world, eng::Vec3 ball, float force_multiplier) {
    Shot shot;
    float roll = random_.range_float(0.0f, 1.0f);
    // With a way this draws a number even for an aimed shot that ignores it, so changing the draws
    // changes every later shot of a seed.
    bool random_direction = way_.empty() || random_.range_float(0.0f, 1.0f) < 0.5f;
    eng::Vec3 target = ball + eng::Vec3{0, 0, 1};
    bool at_hole = false;
    if (!way_.empty()) {
        size_t i = aim_point(world, ball);
        target = way_[i];
        at_hole = i + 1 == way_.size();
    }
    eng::Vec3 d = target - ball;
    if (roll < 0.5f) {
        shot.kind = "aimed";
        float rise = std::max(0.0f, d.y);
        d.y = 0;
        // Roll to a stop at the aim point, a little past it for the hole; the shot plays the
        // impulse fill * multiplier on a mass of 3 - 2.5 * fill.
        float stop = d.length() + (at_hole ? 0.25f : 0.0f);
        // A ball launched without spin slides until it rolls at 5/7 of its speed, hence the 1.4;
        // 10/7 * g * rise is the squared rolling speed a climb uses up.
        float v0 = 1.4f * std::sqrt(2 * kRollingDecel * stop + (10.0f / 7.0f) * 9.81f * rise);
        shot.power =
            std::clamp(3 * v0 / (std::max(force_multiplier, 1e-3f) + 2.5f * v0), 0.02f, 0.99f);
        shot.yaw_degrees = yaw_towards(d);
        return shot;
    }
    bool hard = roll < 0.75f;
    shot.kind = hard ? "hard" : "gentle";
    shot.power = hard ? random_.range_float(0.85f, 0.99f) : random_.range_float(0.02f, 0.12f);
    shot.yaw_degrees = random_direction ? random_.range_float(-180.0f, 180.0f) : yaw_towards(d);
    return shot;
}
