#pragma once
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/registry.h"
// Sweeps box colliders away: Destroy_Component (a delayed call) collects them one by one,
// deactivating each object so the next search finds the next; every frame one collected
// collider is destroyed. Play mode only.
class Destroy_Objects : public eng::Component {
public:
    std::string Obj_Name;
    std::vector<eng::Handle<eng::BoxCollider>> Objs;
    eng::Handle<eng::BoxCollider> Obj;
    int L = 0;

    static void describe(eng::ClassBuilder<Destroy_Objects>& c);
    void Destroy_Component();

protected:
    void on_first_frame() override;
    void on_update() override;
};
