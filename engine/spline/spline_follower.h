#pragma once
#include "engine/math/wrap_mode.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {

class Spline;

// Carries its object along a Spline. Every physics step while enabled:
//
//     elapsed += fixed step * speed                       (scaled time; none at time scale 0)
//     p = wrap_parameter(wrap_mode, elapsed + offset * fixed step)
//     world pose = spline position and rotation at p
//
// `elapsed` itself is never wrapped or clamped, so other components can read how far the follower
// has come (1 or more: past the end once). A disabled follower neither advances nor moves its
// object; enabling it puts the object on the curve at once, without advancing. With no live
// spline it still advances but leaves the object where it is.
class SplineFollower : public Component {
public:
    Handle<Spline> spline;
    float speed = 1.0f;  // curve parameter per second
    float offset = 0.0f;
    int wrap_mode = WrapMode::Clamp;
    float elapsed = 0.0f;

    static void describe(ClassBuilder<SplineFollower>& c);

    // The curve parameter the object stands at (or would, given a spline).
    float parameter() const;

protected:
    void on_enable() override;
    void on_physics_step() override;

private:
    void place();
};

}  // namespace eng
