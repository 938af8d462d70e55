/*
 * Holds no state of its own: one helper draws from the caller's generator, the other changes the
 * caller's transform.
 */
#include "course/spin.h"

#include "engine/core/random.h"
#include "engine/scene/transform.h"

namespace spin {

float draw_speed(eng::Random& random, int lo, int hi) {
    // The first draw gives 0 or 1, and either result leads to exactly one more draw.
    if (random.range_int(0, 2) == 1) return float(random.range_int(lo, hi));
    return float(random.range_int(-hi, -lo));
}

void turn_about_z(eng::Transform& t, float degrees) {
    eng::Vec3 e = t.local_euler_angles();
    e.z += degrees;
    t.set_local_euler_angles(e);
}

}  // namespace spin
