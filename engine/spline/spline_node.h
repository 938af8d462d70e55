#pragma once
#include "engine/scene/component.h"

namespace eng {

// Marks a scene object as a control node of the Spline above it. The node's world position is a
// point the curve passes through, and its world rotation the orientation a Spline in node
// rotation mode takes there. A Spline orders its nodes by object name, so the marker carries no
// data of its own.
class SplineNode : public Component {
public:
    static void describe(ClassBuilder<SplineNode>& c);
};

}  // namespace eng
