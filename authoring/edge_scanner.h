#pragma once
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/registry.h"
// Glides forward while Start_Scaning is set until its downward ray first meets a surface, and
// records that point under "X_"/"Y_"/"Z_" + the name of the next object of Obj (not saved at
// once). Play mode only.
class Edge_Scanner : public eng::Component {
public:
    float Speed = 0.0f;
    std::vector<eng::Handle<eng::Object>> Obj;
    bool Start_Scaning = false;
    bool Found_Edge = false;
    eng::RaycastHit H;
    int Current_Obj = 0;

    static void describe(eng::ClassBuilder<Edge_Scanner>& c);

protected:
    void on_update() override;
};
