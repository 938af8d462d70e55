#pragma once
#include "engine/scene/component.h"

// On the ball: touching the catch object below the course puts the ball back where it last
// rested.
class Ball_Fall_Control : public eng::Component {
public:
    void Send_Back();
    void Enable_Physics();

    static void describe(eng::ClassBuilder<Ball_Fall_Control>& c);

protected:
    void on_collision_begin(const eng::Collision& collision) override;
};
