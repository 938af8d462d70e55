#pragma once
#include "engine/scene/registry.h"

// Wraps its object in a new pivot at its local point (-1.5, 0, -3), at the top level and named as
// the object, on its first per-frame call (editor-time), then removes itself.
class Add_New_Components : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Add_New_Components>& c);

protected:
    void on_update() override;
};
