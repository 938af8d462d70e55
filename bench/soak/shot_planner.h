#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/vec3.h"

namespace eng {
class World;
}

// Picks each shot of the soak, seeded: half of them aimed along the course's walkthrough way
// towards the hole with the power that should stop the ball at the aim point, the rest hard or
// gentle, aimed or in a random direction. Hard shots find the gaps and the walls a ball can leave
// a course by; gentle ones the slopes it can hang on.
class ShotPlanner {
public:
    struct Shot {
        float yaw_degrees = 0.0f;  // of the aim pivot; 0 faces +Z
        float power = 0.0f;        // power bar fill, 0.01..0.99
        const char* kind = "";     // "aimed", "hard" or "gentle"
    };

    explicit ShotPlanner(uint64_t seed) : random_(seed) {}

    // Reads the course's way (walkthrough nodes at ball height, then the cup); false when the
    // scene has no track or no hole.
    bool start_level(eng::World& world);
    Shot next(eng::World& world, eng::Vec3 ball, float force_multiplier);

private:
    // Whether a ball could roll straight from `from` to `to` without meeting a wall.
    bool clear(eng::World& world, eng::Vec3 from, eng::Vec3 to) const;
    // The farthest point of the way in sight, past the nearest one.
    size_t aim_point(eng::World& world, eng::Vec3 ball) const;

    std::vector<eng::Vec3> way_;
    eng::Random random_;
};
