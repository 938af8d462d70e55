#pragma once
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// A trigger that catches the ball (tag "ball"), holds it still for 0.2 s and lets it go at the
// exit marker `Pos`, orientation unchanged.
class Portal_Script : public eng::Component {
public:
    eng::Handle<eng::Object> Pos;   // the exit marker
    eng::Handle<eng::RigidBody> R;  // the ball caught last

    // Delayed call "Put_Now": moves the caught ball to the exit and makes it dynamic again.
    void Put_Now();

    static void describe(eng::ClassBuilder<Portal_Script>& c);

protected:
    void on_trigger_enter(eng::Component& other_collider) override;
};
