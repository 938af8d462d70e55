#pragma once
// Shared by the spline tests: the kit's world, curves built from node positions, and a
// driver that steps whole physics steps (one per frame at 50 frames per second).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_node.h"
#include "tests/engine/math/math_test_util.h"
#include "tests/kit/test_world.h"

namespace spline_test {

class SplineWorld : public kit::TestWorld {
public:

    // A curve object with one marked child per point, named 0000, 0001, ... in point order.
    eng::Spline& curve(const std::vector<eng::Vec3>& points, const std::string& name = "Curve") {
        eng::Object& o = world().create_object(name);
        for (size_t i = 0; i < points.size(); ++i) node(o, node_name(i), points[i]);
        return *o.add_component<eng::Spline>();
    }
    eng::Object& node(eng::Object& parent, const std::string& name, eng::Vec3 position) {
        eng::Object& n = world().create_object(name, &parent.transform());
        n.transform().set_position(position);
        n.add_component<eng::SplineNode>();
        return n;
    }
    static std::string node_name(size_t i) {
        std::string digits = std::to_string(i);
        return std::string(4 - std::min<size_t>(4, digits.size()), '0') + digits;
    }
    void physics_steps(int n) { frames(n, world().time().fixed_delta); }
};

}  // namespace spline_test
