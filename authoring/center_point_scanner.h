#pragma once
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/registry.h"
// Glides forward while Start_Scaning is set, casting a ray straight down; records the midpoint of
// the first and last hit of one surface along Global_Axis under "X_"/"Y_"/"Z_" + its own name
// (saved at once) and drops markers at both hits and the centre. Play mode only.
class Center_Point_Scanner : public eng::Component {
public:
    enum class Axis : int { X, Y, Z };

    float Speed = 0.0f;
    bool Start_Scaning = false;
    bool Edge_Started = false;
    eng::RaycastHit H;
    bool Scan_Completed = false;
    Axis Global_Axis = Axis::X;
    float Start_Point = 0.0f;
    float End_Point = 0.0f;
    float Center_Point = 0.0f;
    eng::ResourceRef Prefab_Obj;

    static void describe(eng::ClassBuilder<Center_Point_Scanner>& c);
    static const char* key_prefix(Axis axis);

protected:
    void on_update() override;

private:
    void drop_marker(eng::Vec3 at);
};
