#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// Keeps the aim pivot on the ball. Only the position follows: the pivot's rotation is the aim,
// which aiming owns.
class Ball_Follow : public eng::Component {
public:
    eng::Handle<eng::Object> Target_Ball;  // the ball, with its rigid body

    static void describe(eng::ClassBuilder<Ball_Follow>& c);

protected:
    void on_first_frame() override;
    void on_update() override;
};
