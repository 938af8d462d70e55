/*
 * Sets the position each frame from a running sine phase and the stored start position, not from
 * the last position, so rounding does not pile up and other moves of the object are overwritten.
 */
#include "course/yanimator.h"

#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

MG_COMPONENT(YAnimator) {
    c.state(MG_F(passedTime))
        .field(MG_F(yOffset))
        .unit("m")
        .field(MG_F(speed))
        .unit("radians/s")
        .state(MG_F(normalPosition));
}

void YAnimator::on_first_frame() {
    normalPosition = transform().position();
}

void YAnimator::on_update() {
    passedTime += world().time().delta * speed;
    transform().set_position(normalPosition +
                             eng::Vec3(0.0f, yOffset * std::sin(passedTime), 0.0f));
}
