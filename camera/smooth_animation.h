#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// A follow camera: after every frame's updates it eases its yaw and height towards the target's,
// stands `distance` behind the target along that yaw and looks at it.
class Smooth_Animation : public eng::Component {
public:
    eng::Handle<eng::Object> target;
    float distance = 10.0f;        // world units, horizontally behind the target
    float height = 5.0f;           // world units above the target
    float heightDamping = 2.0f;    // height interpolation factor per second
    float rotationDamping = 3.0f;  // yaw interpolation factor per second

    static void describe(eng::ClassBuilder<Smooth_Animation>& c);

protected:
    void on_late_update() override;
};
