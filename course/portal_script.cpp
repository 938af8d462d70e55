#include "course/portal_script.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

MG_COMPONENT(Portal_Script) {
    c.field(MG_F(Pos)).state(MG_F(R)).op(MG_F(Put_Now));
}

void Portal_Script::on_trigger_enter(eng::Component& other_collider) {
    eng::Object& other = other_collider.object();
    if (!other.compare_tag("ball")) return;
    R = other.get_component<eng::RigidBody>();
    if (!R) return;
    R->set_is_kinematic(true);
    invoke("Put_Now", 0.2f);
}

void Portal_Script::Put_Now() {
    eng::RigidBody* body = R.get();
    if (!body) return;
    // Without an exit the ball is let go where it hangs rather than left frozen for good.
    if (eng::Object* exit = Pos.get()) body->transform().set_position(exit->transform().position());
    body->set_is_kinematic(false);
}
