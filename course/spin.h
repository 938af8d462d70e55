#pragma once
namespace eng {
class Random;
class Transform;
}  // namespace eng

// What the rotor and the blade share: the random spin rate and the turn about local z.
namespace spin {

// A heads-or-tails draw for the direction, then an integer rate: lo..hi-1, or
// -hi..-lo-1 the other way (integer draws exclude their upper bound).
float draw_speed(eng::Random& random, int lo, int hi);
// Local Euler z += degrees, x and y as read.
void turn_about_z(eng::Transform& t, float degrees);

}  // namespace spin
