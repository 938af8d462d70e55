/*
 * Records one surface point for one object of Obj per pass. Start_Scaning gates the movement,
 * Found_Edge blocks a second recording, and Current_Obj selects whose name the point is stored
 * under. Nothing in this class clears Found_Edge, so a further pass needs it cleared and
 * Start_Scaning set from outside.
 */
#include "authoring/edge_scanner.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

MG_COMPONENT(Edge_Scanner) {
    c.field(MG_F(Speed))
        .unit("units/s")
        .field(MG_F(Obj))
        .field(MG_F(Start_Scaning))
        .field(MG_F(Found_Edge))
        .field(MG_F(Current_Obj));
}

void Edge_Scanner::on_update() {
    if (!Start_Scaning) return;
    transform().set_position(transform().position() +
                             transform().forward() * (Speed * world().time().delta));
    // Tested after the move, so a scanner restarted with this flag still set glides on without
    // recording.
    if (Found_Edge) return;
    auto* physics = world().find_system<eng::PhysicsWorld>();
    if (!physics || !physics->ray_cast(transform().position(), {0, -1, 0}, H)) return;
    // Every object of Obj has its position (or the list holds a dead entry): nothing to record
    // under, so the scanner stops instead of reading past the list.
    if (Current_Obj < 0 || size_t(Current_Obj) >= Obj.size() || !Obj[size_t(Current_Obj)].get()) {
        Start_Scaning = false;
        set_enabled(false);
        return;
    }
    world().log().info("Found the edge. Object Position Saved");
    Found_Edge = true;
    // An object named Box gets the keys X_Box, Y_Box and Z_Box, the ones Set_My_Position reads
    // back. Objects sharing a name overwrite each other's point.
    const std::string& n = Obj[size_t(Current_Obj)]->name();
    world().settings().set_float("X_" + n, H.point.x);
    world().settings().set_float("Y_" + n, H.point.y);
    world().settings().set_float("Z_" + n, H.point.z);
    Start_Scaning = false;
    Current_Obj += 1;
    if (size_t(Current_Obj) == Obj.size()) {
        world().log().info("All objects positions are saved for current set");
        set_enabled(false);
    }
}
