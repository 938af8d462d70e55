/*
 * Measures how far a surface reaches along one axis by moving and casting a ray on each frame. The
 * first hit sets Start_Point, every hit overwrites End_Point, and the first miss after a hit
 * closes the scan, stores the midpoint and clears the flags. H keeps the last hit between frames,
 * because the closing frame has no hit of its own to place markers with.
 */
#include "authoring/center_point_scanner.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

MG_COMPONENT(Center_Point_Scanner) {
    c.field(MG_F(Speed))
        .unit("units/s")
        .field(MG_F(Start_Scaning))
        .field(MG_F(Edge_Started))
        .field(MG_F(Scan_Completed))
        .field(MG_F(Global_Axis))
        .range(0, 2)
        .field(MG_F(Start_Point))
        .field(MG_F(End_Point))
        .field(MG_F(Center_Point))
        .field(MG_F(Prefab_Obj));
}

namespace {
float along(eng::Vec3 v, Center_Point_Scanner::Axis a) {
    return a == Center_Point_Scanner::Axis::X   ? v.x
           : a == Center_Point_Scanner::Axis::Y ? v.y
                                                : v.z;
}
// The vector is taken by value, so the caller's stays as it is. The conditional picks a component
// to assign to: {1, 2, 3} with Y and 9 gives {1, 9, 3}.
eng::Vec3 with(eng::Vec3 v, Center_Point_Scanner::Axis a, float value) {
    (a == Center_Point_Scanner::Axis::X   ? v.x
     : a == Center_Point_Scanner::Axis::Y ? v.y
                                          : v.z) = value;
    return v;
}
}  // namespace

const char* Center_Point_Scanner::key_prefix(Axis axis) {
    return axis == Axis::X ? "X_" : axis == Axis::Y ? "Y_" : "Z_";
}

void Center_Point_Scanner::drop_marker(eng::Vec3 at) {
    // Without a marker template the scan still measures and records; it only shows nothing.
    if (!Prefab_Obj.empty())
        world().resources().instantiate(world(), Prefab_Obj.name, at, eng::Quat{});
}

void Center_Point_Scanner::on_update() {
    if (!Start_Scaning) return;
    transform().set_position(transform().position() +
                             transform().forward() * (Speed * world().time().delta));
    auto* physics = world().find_system<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    // Without a physics system the frame counts as a miss, which also ends a scan that has already
    // met its surface.
    const bool hits = physics && physics->ray_cast(transform().position(), {0, -1, 0}, hit);
    if (hits) {
        H = hit;
        if (!Edge_Started) {
            Edge_Started = true;
            Start_Point = along(H.point, Global_Axis);
            drop_marker(H.point);
        }
        // This runs on the first hit too, so a surface hit just once has equal start and end
        // points.
        End_Point = along(H.point, Global_Axis);
    } else if (Edge_Started) {
        drop_marker(H.point);
        Scan_Completed = true;
        Start_Scaning = false;
        Edge_Started = false;
        // Works in either direction of travel: 2 to 6 gives 2 + 4 * 0.5 = 4, and 6 to 2 gives 6 -
        // 4 * 0.5 = 4.
        Center_Point = Start_Point + (End_Point - Start_Point) * 0.5f;
        world().settings().set_float(key_prefix(Global_Axis) + object().name(), Center_Point);
        world().settings().save();
        drop_marker(with(H.point, Global_Axis, Center_Point));
    }
}
