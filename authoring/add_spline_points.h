#pragma once
#include "engine/scene/registry.h"

// Gives its piece a path node: "Spline_Node", 2 units above the pivot, facing as the piece does,
// on its first per-frame call (editor-time), then removes itself.
class Add_Spline_Points : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Add_Spline_Points>& c);

protected:
    void on_update() override;
};
