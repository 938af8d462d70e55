#pragma once
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
// Destroys the first active collider in the open scenes on every per-frame call (editor-time),
// until none is left.
class Delete_Colliders : public eng::Component {
public:
    eng::Handle<eng::Collider> BC;

    static void describe(eng::ClassBuilder<Delete_Colliders>& c);

protected:
    void on_update() override;
};
