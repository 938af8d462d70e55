#pragma once
#include "engine/scene/registry.h"

// A track piece's path node, which the path builder turns into a control node of the curve.
class My_Spline_Node : public eng::Component {
public:
    eng::Handle<eng::Object> Node;

    static void describe(eng::ClassBuilder<My_Spline_Node>& c);
};
