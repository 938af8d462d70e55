#pragma once
#include "engine/math/wrap_mode.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/spline/spline.h"

// A look-ahead curve camera: rides a curve one unit above it, every frame, and looks at the
// curve point targetOffSet further along. With the offset 0 it looks straight down at its own
// point.
class SplineAnimatorCamera : public eng::Component {
public:
    eng::Handle<eng::Spline> spline;  // found on creation: the curve tagged "Camera_Path"
    float speed = 1.0f;               // curve parameter per second
    float targetOffSet = 0.0f;        // curve parameter
    int wrapMode = eng::WrapMode::Clamp;
    float passedTime = 0.0f;  // elapsed parameter; grows without bound

    static void describe(eng::ClassBuilder<SplineAnimatorCamera>& c);

protected:
    void on_create() override;
    void on_update() override;
};
