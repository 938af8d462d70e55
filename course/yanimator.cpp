#include "course/yanimator.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

void YAnimator::describe(eng::ClassBuilder<YAnimator>& c) {
    c.field("passedTime", &YAnimator::passedTime)
        .field("yOffset", &YAnimator::yOffset)
        .field("speed", &YAnimator::speed)
        .field("normalPosition", &YAnimator::normalPosition);
}

void YAnimator::on_first_frame() {
    normalPosition = transform().position();
}

void YAnimator::on_update() {
    passedTime += world().time().delta * speed;
    transform().set_position(normalPosition +
                             eng::Vec3(0.0f, yOffset * std::sin(passedTime), 0.0f));
}
