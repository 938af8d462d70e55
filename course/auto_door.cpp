#include "course/auto_door.h"

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Auto_Door) {
    c.field(MG_F(OperationType))
        .range(0, 1)
        .field(MG_F(Speed))
        .unit("m/s")
        .field(MG_F(Delay))
        .unit("s")
        .field(MG_F(Door))
        .field(MG_F(Pos_Up))
        .field(MG_F(Pos_Down))
        .state(MG_F(Target_Pos))
        .state(MG_F(New_Pos))
        .op(MG_F(Change_Target));
}

void Auto_Door::on_first_frame() {
    if (OperationType == Speed_Type::Random) {
        // Speed first, then the interval: the draw order fixes what a seeded run gives.
        Speed = world().random().range_float(2.2f, 4.1f);
        Delay = world().random().range_float(0.7f, 1.8f);
    }
    if (eng::Object* up = Pos_Up.get()) Target_Pos = up->transform().local_position();
    invoke("Change_Target", Delay);
    if (eng::Object* door = Door.get()) New_Pos = door->transform().local_position();
}

void Auto_Door::on_update() {
    eng::Object* door = Door.get();
    if (!door) return;
    New_Pos.y = eng::mathf::move_towards(New_Pos.y, Target_Pos.y, Speed * world().time().delta);
    // Rewriting an unchanged position would still count as motion for the physics, and a door
    // that never stops moving keeps a ball resting against it from ever coming to rest.
    const eng::Vec3 now = door->transform().local_position();
    if (now.x != New_Pos.x || now.y != New_Pos.y || now.z != New_Pos.z)
        door->transform().set_local_position(New_Pos);
}

void Auto_Door::Change_Target() {
    eng::Object* up = Pos_Up.get();
    eng::Object* down = Pos_Down.get();
    // A door missing a marker stays on the end it has; the chain goes on, so it recovers if the
    // marker is set later.
    if (up && down) {
        const eng::Vec3 up_pos = up->transform().local_position();
        Target_Pos = Target_Pos == up_pos ? down->transform().local_position() : up_pos;
    }
    invoke("Change_Target", Delay);
}
