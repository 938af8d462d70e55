#pragma once
#include "engine/scene/registry.h"

// Gives every active mesh filter on its object and below a mesh collider of the same mesh where
// it has none, on its first per-frame call (editor-time), then removes itself.
class Set_Mesh_Colliders : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Set_Mesh_Colliders>& c);

protected:
    void on_update() override;
};
