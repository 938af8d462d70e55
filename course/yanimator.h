#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

// Bobs its object along the world vertical as a sine wave about where it stood on its first frame.
class YAnimator : public eng::Component {
public:
    float passedTime = 0.0f;   // phase, radians
    float yOffset = 0.0f;      // amplitude, world units
    float speed = 0.0f;        // phase advance, radians per second
    eng::Vec3 normalPosition;  // world position on the first frame: the centre of the motion

    static void describe(eng::ClassBuilder<YAnimator>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
