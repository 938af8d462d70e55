#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {
class PhysicsWorld;
class World;
}  // namespace eng

// The way through the level's course as the ball would roll it: the walkthrough curve of the
// course that is on, sampled every `kStep` metres and laid on the turf below it (the curve flies
// above the pieces), then the hole. The curve is static once the level has started, so it is
// read once; reading costs one ray cast per sample (a few hundred on the longest course).
class Course_Way {
public:
    static constexpr float kStep = 0.25f;  // metres between samples along the curve
    static constexpr float kBallRadius = 0.1f;
    static constexpr const char* kWallName = "Wall";

    // Reads the curve of the first Track_Data on an active object and the hole (the object of
    // the first End_Trigger's parent). Empty when the world has no course on.
    void read(eng::World& world);
    bool empty() const { return points_.empty(); }

    // Ball-centre heights over the turf, first the tee's end of the curve, last the hole's.
    const std::vector<eng::Vec3>& points() const { return points_; }
    bool has_hole() const { return has_hole_; }
    eng::Vec3 hole() const { return hole_; }  // the ball's centre sitting on the cup

    // Index of the sample nearest to `p` (the vertical distance counted double, so a ball on
    // a lower lane does not take the lane above it).
    size_t nearest(eng::Vec3 p) const;
    // The sample `metres` along the way beyond the one nearest to `p`, or the last.
    eng::Vec3 ahead_of(eng::Vec3 p, float metres) const;

    // Whether a ball could roll from `from` to `to` without meeting a wall: a ray at the ball's
    // centre height, where a surface facing mostly up (ramp, hill) does not count as a wall.
    static bool clear(const eng::PhysicsWorld& physics, eng::Vec3 from, eng::Vec3 to);
    // Metres from `from` along the horizontal `direction` to the first of the course's walls
    // (objects named "Wall"), up to `limit`.
    static float wall_distance(const eng::PhysicsWorld& physics, eng::Vec3 from,
                               eng::Vec3 direction, float limit);

private:
    std::vector<eng::Vec3> points_;
    eng::Vec3 hole_;
    bool has_hole_ = false;
};
