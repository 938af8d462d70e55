#pragma once
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/registry.h"
// While Set_Mat is on, gives every active mesh renderer on its object and below the material Mat,
// on every per-frame call (editor-time).
class Assign_Materials : public eng::Component {
public:
    std::vector<eng::Handle<eng::MeshRenderer>> Objs;
    bool Set_Mat = false;
    eng::ResourceRef Mat;

    static void describe(eng::ClassBuilder<Assign_Materials>& c);

protected:
    void on_update() override;
};
